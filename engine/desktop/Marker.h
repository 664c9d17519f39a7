#pragma once
// What the desktop view draws for a battlefield object that has no interface of its own:
// a coloured box at the object's world position (x along the field, z across it, or y up
// for a side view).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Marker : public Component {
 public:
  Color color{1, 1, 1, 1};
  Vec2 size{0.6f, 0.6f};  // world units
  int order = 0;          // higher draws on top
  bool sideView = false;  // placed by its height (y) instead of across the field (z)
};

}  // namespace engine
