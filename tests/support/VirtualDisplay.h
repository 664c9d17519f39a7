#pragma once
// A virtual X server for the tests that open the game's real window: Xvfb on a display it
// finds free, up once it says so, stopped when this goes.
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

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

  // Starts a screen of `size` ("1280x720") on a display the server finds free (several
  // window tests run at once); an empty string when it is up, else why not.
  std::string Start(const std::string& size) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) return "Xvfb is not installed (make test installs it)";
    int ready[2];
    if (pipe(ready) != 0) return "no pipe for Xvfb's display number";
    const std::string screen = size + "x24", fd = std::to_string(ready[1]);
    server_ = fork();
    if (server_ == 0) {
      close(ready[0]);
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    if (server_ < 0) {
      close(ready[0]);
      return "Xvfb could not be started";
    }
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    for (char c = 0; number.size() < 8 && poll(&p, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n';)
      number += c;
    close(ready[0]);
    if (number.empty()) return "Xvfb did not start";
    name_ = ":" + number;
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
