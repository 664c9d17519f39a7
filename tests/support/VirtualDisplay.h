#pragma once
// A virtual X server for the tests that open the game's real window: Xvfb on a display of
// its own, up once its socket exists, stopped when this goes.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

namespace castra::test {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() { Stop(); }

  // The executable on PATH, or empty.
  static std::string FindOnPath(const std::string& name) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');) {
      std::filesystem::path candidate = std::filesystem::path(dir) / name;
      if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
  }

  // Starts a screen of `size` ("1280x720") on display `number`; an empty string when it is
  // up, else why not.
  std::string Start(int number, const std::string& size) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) return "Xvfb is not installed (make test installs it)";
    name_ = ":" + std::to_string(number);
    const std::string screen = size + "x24";
    server_ = fork();
    if (server_ == 0) {
      execl(xvfb.c_str(), "Xvfb", name_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (server_ < 0) return "Xvfb could not be started";
    const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!std::filesystem::exists(socket)) return "Xvfb did not start on " + name_;
    return {};
  }

  void Stop() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    server_ = -1;
  }

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

}  // namespace castra::test
