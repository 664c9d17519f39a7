#pragma once
// The desktop backend: an SDL2 window that feeds mouse and keys into the world's input,
// steps the world at its target frame rate, plays its sounds through SDL2_mixer and draws
// its interface (images as coloured rectangles with the sprite table's glyphs, texts
// with SDL2_ttf) and the markers of the battlefield through the drawing camera. The same
// game code runs here and headless; nothing of SDL leaks out of this file pair.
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
  // A software renderer on a picture in memory, with no window (benchmarks, tests).
  bool OpenOffscreen(int width, int height);
  // Runs frames until the window closes, the world asks to quit or `maxFrames` ran.
  // With a screenshot path, the last frame drawn is written there as a BMP picture.
  void Run(World& world, long long maxFrames = -1, const std::string& screenshot = {});
  // Draws the world's current frame (what Run does after each step).
  void Draw(World& world);
  // Writes what was last drawn as a 24-bit BMP; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  int width() const;
  int height() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
