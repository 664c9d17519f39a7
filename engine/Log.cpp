#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Hook>> hooks;
  int nextId = 1;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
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
  {
    std::lock_guard lock(State().mutex);
    for (auto& [id, h] : State().hooks) hooks.push_back(h);
    echo = State().echo;
  }
  if (echo) std::fprintf(stderr, "[%s] %s\n", ToString(type), message.c_str());
  for (auto& h : hooks) h(type, message, stack);
}

int Log::AddHook(Hook hook) {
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
