#pragma once
// What the desktop view draws for a battlefield object that has no interface of its own:
// a box at the object's world position, seen through the drawing camera (without one, the
// whole field fitted to the window: x along it, z across it, or y up for a side view). Its
// look comes from its sprite id in the desktop's sprite table (data/Desktop/Sprites.json:
// colour and glyph), tinted by `color`; `bar` >= 0 draws a health bar above it.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Marker : public Component {
 public:
  std::string sprite;     // id in the sprite table; empty: a plain box in `color`
  std::string glyph;      // overrides the table's letter when set
  Color color{1, 1, 1, 1};
  Vec2 size{0.6f, 0.6f};  // world units: width along the field, height
  int order = 0;          // higher draws on top
  bool sideView = false;  // placed by its height (y) instead of across the field (z)
  float bar = -1;         // health fraction 0..1; below 0 no bar
};

// Put on the camera the desktop should draw the battlefield through (the game's current
// battle camera); without one the first enabled camera is used.
class DrawCamera : public Component {};

}  // namespace engine
