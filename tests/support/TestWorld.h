#pragma once
// The small headless world every game test stands on: a fresh World with a manual clock,
// an in-memory preferences store, a seeded random source and a quiet log that records
// what was written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/World.h"

namespace castra::test {

class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetEcho(false);
    hook_ = engine::Log::AddHook([this](engine::LogType t, const std::string& m, const std::string&) {
      std::lock_guard lock(mutex_);  // lines may come from worker threads
      lines.push_back({t, m});
    });
  }
  ~LogCapture() {
    engine::Log::RemoveHook(hook_);
    engine::Log::SetEcho(true);
  }
  bool Contains(const std::string& needle) const {
    for (auto& l : lines)
      if (l.second.find(needle) != std::string::npos) return true;
    return false;
  }
  size_t Errors() const {
    size_t n = 0;
    for (auto& l : lines) n += l.first == engine::LogType::Error;
    return n;
  }
  std::vector<std::pair<engine::LogType, std::string>> lines;

 private:
  int hook_;
  std::mutex mutex_;
};

// The files a test's game writes (service records, settings, cloud copies) go to a folder of
// this test program, removed when it ends, never to the user's data folder.
inline const std::string& TestDataFolder() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("castra-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("castra-test-" + std::to_string(::getpid())), ec);
    });
    return d.string();
  }();
  return dir;
}

class TestWorld : public ::testing::Test {
 protected:
  TestWorld() {
    engine::Paths::SetDataFolder(TestDataFolder());
    engine::Prefs::UseMemoryStore();
    engine::Device::Reset();
    auto c = std::make_unique<engine::ManualClock>();
    clock = c.get();
    world.SetClock(std::move(c));
    world.random().Seed(12345);
  }
  // One frame of `dt` seconds of real time.
  void Step(float dt = 1.0f / 30.0f) {
    clock->Advance(dt);
    world.Step(dt);
  }
  void Run(int frames, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }
  void RunSeconds(float seconds, float dt = 1.0f / 30.0f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Run(frames, dt);
  }

  LogCapture log;
  engine::World world;
  engine::ManualClock* clock = nullptr;
};

}  // namespace castra::test
