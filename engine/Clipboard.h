#pragma once
// The system clipboard, one text. The last text put is kept (tests read it); the desktop
// also hands it to the window system's clipboard.
#include <functional>
#include <string>

namespace engine {

class Clipboard {
 public:
  using Writer = std::function<void(const std::string& text)>;
  static void SetText(const std::string& text);
  static const std::string& text();
  static void SetWriter(Writer writer);
  // Forgets the text and the writer (tests).
  static void Reset();
};

}  // namespace engine
