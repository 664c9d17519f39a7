#pragma once
// One finger on the screen (the mouse is finger 0), as seen during one frame.
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
  float deltaTime = 0;  // unscaled seconds since the last frame (0 in the frame it began)
};

}  // namespace engine
