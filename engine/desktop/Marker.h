#pragma once
// What the desktop view draws for a battlefield object that has no interface of its own:
// a box at the object's world position, seen through the drawing camera (without one, the
// whole field fitted to the window: x along it, z across it, or y up for a side view). Its
// look comes from its sprite id in the desktop's sprite table (data/Desktop/Sprites.json:
// colour and glyph), tinted by `color`; `bar` >= 0 draws a health bar above it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Marker : public Component {
 public:
  std::string sprite;     // id in the sprite table; empty: a plain box in `color`
  std::string glyph;      // overrides the table's letter when set
  Color color{1, 1, 1, 1};
  Vec2 size{0.6f, 0.6f};  // world units: width along the field, height
  int order = 0;          // higher draws on top
  bool sideView = false;  // placed by its height (y) instead of across the field (z), centred on its object
  float bar = -1;         // health fraction 0..1; below 0 no bar
  float lift = 0;         // world units the box's foot stands above its object (below if negative)
};

// The box a marker is drawn in, in window pixels (y down, the foot at the bottom), seen
// through `cam` on a window `height` pixels high; none when it stands behind the camera.
inline std::optional<Rect> MarkerBox(const Marker& m, const Camera& cam, float height) {
  // A side-view figure is centred on its object, as without a camera.
  const float foot = m.sideView ? m.lift - m.size.y / 2 : m.lift;
  const Vec3 p = m.transform().position() + Vec3{0, foot, 0};
  const Vec3 s = cam.WorldToScreenPoint(p);
  if (s.z <= cam.nearClipPlane) return std::nullopt;
  const Vec3 top = cam.WorldToScreenPoint(p + Vec3{0, m.size.y, 0});
  const Vec3 side = cam.WorldToScreenPoint(p + Vec3{m.size.x, 0, 0});
  const float h = std::max(2.0f, std::fabs(top.y - s.y));
  const float w = std::max(2.0f, std::fabs(side.x - s.x));
  const float bottom = height - s.y;
  return Rect{s.x - w / 2, bottom - h, w, h};
}

// The window row (y down) where the ground meets the sky, seen through `cam` on a window
// `height` pixels high: the far ground ahead, whichever way the camera is turned. A flat
// view (the world map's) and a view straight down are ground all over (0).
inline float GroundTop(const Camera& cam, float height) {
  if (cam.orthographic) return 0;
  Vec3 ahead = cam.transform().forward();
  ahead.y = 0;
  const float along = ahead.Magnitude();
  if (along < 1e-4f) return 0;
  const Vec3 eye = cam.transform().position();
  const Vec3 far = cam.WorldToScreenPoint({eye.x + ahead.x / along * 2000.0f, 0, eye.z + ahead.z / along * 2000.0f});
  if (far.z <= 0) return height * 0.45f;
  return std::clamp(height - far.y, 0.0f, height);
}

// Put on the camera the desktop should draw the battlefield through (the game's current
// battle camera); without one the first enabled camera is used.
class DrawCamera : public Component {};

}  // namespace engine
