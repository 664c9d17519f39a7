#pragma once
// The desktop backend: an SDL2 window that feeds mouse and keys into the world's input,
// steps the world at its target frame rate, plays its sounds through SDL2_mixer and draws
// its interface (images as coloured rectangles with the sprite table's glyphs, texts
// with SDL2_ttf) and the markers of the battlefield through the drawing camera. The same
// game code runs here and headless; nothing of SDL leaks out of this file pair.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/Contrast.h"

#include "engine/Math.h"

namespace engine {

class GameObject;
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
  // It plays sound through the mixer while it runs.
  void Run(World& world, long long maxFrames = -1, const std::string& screenshot = {});
  // One frame of that loop: the window's events (mouse, keys, focus, size) go into the
  // world's input, the world steps and the frame is drawn. A test may push SDL events
  // (SDL_PushEvent, window pixels) between frames. With `fixedDelta` >= 0 the world steps
  // by it and the frame rate is not held. False once the window closed or the world quit.
  bool Step(World& world, float fixedDelta = -1);
  // Up to `frames` of them; how many ran.
  int StepFrames(World& world, int frames, float fixedDelta = -1);
  // The left mouse button's events, queued for the next Step as the window would send
  // them (window pixels, y down). A click is a press and a release together.
  void PushMouseDown(Vec2 windowPixel);
  void PushMouseMove(Vec2 windowPixel);
  void PushMouseUp(Vec2 windowPixel);
  void PushClick(Vec2 windowPixel);
  // Resizes the window as a player dragging its border would: the window's size event
  // reaches the world on the next Step. Nothing without a window.
  void SetWindowSize(int width, int height);
  // Draws the world's current frame (what Run does after each step).
  void Draw(World& world);
  // Writes what was last drawn as a 24-bit BMP; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  // How well the last frame's texts can be read against what lies under them (see
  // Contrast.h): the texts below `ratio`, lowest first, and the lowest ratio of all.
  std::vector<ContrastIssue> ContrastBelow(float ratio) const;
  float LowestContrast() const;
  // The picture ids drawn so far that the sprite table has no look for.
  std::vector<std::string> PicturesWithoutLook() const;
  int width() const;
  int height() const;

  // What a player's test looks at, in window pixels (x right, y down from the top left, as
  // mouse events give them).
  // The colour last drawn at a pixel; black off the picture.
  Color PixelAt(int x, int y);
  // Where an object is drawn: its interface rect (on the screen or in the world, seen
  // through its camera), its world sprite's box or its marker's (through the drawing
  // camera); nothing when it is not drawn (inactive, behind the camera, no camera).
  std::optional<Rect> DrawnBox(World& world, GameObject* go);
  // Whether a press at the pixel reaches `go` (or an object below it): the interface's hit
  // test has it on top there, or, with no interface there, a world collider's ray does.
  bool HitsAt(World& world, GameObject* go, Vec2 windowPixel);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
