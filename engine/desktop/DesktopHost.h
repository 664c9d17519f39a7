#pragma once
// The desktop backend: an SDL2 window that feeds mouse and keys into the world's input,
// steps the world at its target frame rate and draws its interface (images as coloured
// rectangles, texts with SDL2_ttf) and the markers of the battlefield. The same game code
// runs here and headless; nothing of SDL leaks out of this file pair.
#include <memory>
#include <string>

namespace engine {

class World;

class DesktopHost {
 public:
  DesktopHost();
  ~DesktopHost();
  // False (with a log line) when there is no display or SDL fails; the caller then runs
  // headless.
  bool Open(const std::string& title, int width, int height);
  // Runs frames until the window closes, the world asks to quit or `maxFrames` ran.
  void Run(World& world, long long maxFrames = -1);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
