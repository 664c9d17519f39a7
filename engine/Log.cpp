#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Hook>> hooks;
  int nextId = 1;
  bool echo = true;
  // The last line written and how often it came again since.
  LogType lastType = LogType::Info;
  std::string lastMessage, lastStack;
  bool hasLast = false;
  long long repeats = 0;
};
void FlushAtExit();
LogState& State() {
  static LogState s;
  // Registered once the state exists, so it runs before the state goes.
  static const bool flushAtExit = (std::atexit(FlushAtExit), true);
  (void)flushAtExit;
  return s;
}
std::string RepeatLine(const std::string& message, long long repeats) {
  return message + " (repeated " + std::to_string(repeats) + " more time" + (repeats == 1 ? "" : "s") + ")";
}
// At exit only stderr hears it: the hooks' owners may be gone.
void FlushAtExit() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.repeats > 0 && s.echo)
    std::fprintf(stderr, "[%s] %s\n", ToString(LogType::Info), RepeatLine(s.lastMessage, s.repeats).c_str());
  s.repeats = 0;
}
}  // namespace

const char* ToString(LogType t) {
  switch (t) {
    case LogType::Info: return "Info";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
    case LogType::Assert: return "Assert";
  }
  return "?";
}

void Log::Info(const std::string& m) { Write(LogType::Info, m); }
void Log::Warning(const std::string& m) { Write(LogType::Warning, m); }
void Log::Error(const std::string& m) { Write(LogType::Error, m); }

void Log::Write(LogType type, const std::string& message, const std::string& stack) {
  std::vector<Hook> hooks;
  bool echo;
  long long repeated = 0;
  std::string repeatedMessage;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.hasLast && s.lastType == type && s.lastMessage == message && s.lastStack == stack) {
      ++s.repeats;
      return;
    }
    if (s.repeats > 0) {
      repeated = s.repeats;
      repeatedMessage = std::move(s.lastMessage);
    }
    s.lastType = type;
    s.lastMessage = message;
    s.lastStack = stack;
    s.hasLast = true;
    s.repeats = 0;
    for (auto& [id, h] : s.hooks) hooks.push_back(h);
    echo = s.echo;
  }
  auto emit = [&](LogType t, const std::string& m, const std::string& st) {
    if (echo) std::fprintf(stderr, "[%s] %s\n", ToString(t), m.c_str());
    for (auto& h : hooks) h(t, m, st);
  };
  // The count is a note of its own, whatever the repeated line was.
  if (repeated > 0) emit(LogType::Info, RepeatLine(repeatedMessage, repeated), {});
  emit(type, message, stack);
}

void Log::FlushRepeats() {
  std::vector<Hook> hooks;
  bool echo;
  LogType type;
  std::string line;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.hasLast = false;  // the next line, even the same, is written
    if (s.repeats == 0) return;
    line = RepeatLine(s.lastMessage, s.repeats);
    type = LogType::Info;
    s.repeats = 0;
    for (auto& [id, h] : s.hooks) hooks.push_back(h);
    echo = s.echo;
  }
  if (echo) std::fprintf(stderr, "[%s] %s\n", ToString(type), line.c_str());
  for (auto& h : hooks) h(type, line, {});
}

int Log::AddHook(Hook hook) {
  // A new listener hears the next line even when it repeats the last one.
  FlushRepeats();
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().hooks.emplace_back(id, std::move(hook));
  return id;
}

void Log::RemoveHook(int id) {
  std::lock_guard lock(State().mutex);
  auto& h = State().hooks;
  for (auto it = h.begin(); it != h.end(); ++it)
    if (it->first == id) { h.erase(it); return; }
}

void Log::SetEcho(bool on) {
  std::lock_guard lock(State().mutex);
  State().echo = on;
}

bool Log::echo() {
  std::lock_guard lock(State().mutex);
  return State().echo;
}

}  // namespace engine
