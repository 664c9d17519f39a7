#pragma once
// Input of the current world, as game code reads it: touches (mouse = touch 0) and the back
// key (the device's back button; Escape on the desktop), one key-down frame per press.
#include "engine/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  static bool GetBackKeyDown();
  static bool GetKeyDown(Key key);
  static int touchCount();
  static Touch GetTouch(int index);  // a default touch when out of range
  // Finger 0 as a mouse: held, went down this frame, came up this frame, where.
  static bool GetMouseButton();
  static bool GetMouseButtonDown();
  static bool GetMouseButtonUp();
  static Vec2 mousePosition();

  // What the backends and tests call; takes effect at the next frame's input phase.
  static void InjectTouchDown(int fingerId, Vec2 position);
  static void InjectTouchMove(int fingerId, Vec2 position);
  static void InjectTouchUp(int fingerId, Vec2 position);
  static void InjectBackKey();
  static void InjectKey(Key key);
};

}  // namespace engine
