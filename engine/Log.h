#pragma once
// The engine log. Every line goes to stderr (unless muted) and to the hooks, which the
// log console and the crash reporter use. The same line again (same type and text) is only
// counted: the count follows as one line when a different line comes, or at exit, so a
// line written every frame does not flood the log.
#include <functional>
#include <string>

namespace engine {

enum class LogType { Info, Warning, Error, Exception, Assert };

class Log {
 public:
  using Hook = std::function<void(LogType, const std::string& message, const std::string& stack)>;
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(LogType type, const std::string& message, const std::string& stack = {});
  // Returns an id for RemoveHook.
  static int AddHook(Hook hook);
  static void RemoveHook(int id);
  // Writes the count of a line repeated since it was last written, if any (an Info line);
  // the next line is written even when it is the same again.
  static void FlushRepeats();
  // Tests silence stderr; the hooks still see every line.
  static void SetEcho(bool on);
  static bool echo();
};

const char* ToString(LogType t);

}  // namespace engine
