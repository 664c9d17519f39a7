#pragma once
// A line through a few points (a projectile's trail, an aiming preview), in world space or
// relative to its object. It only holds the points and the look; the desktop backend may
// draw it. It never affects play.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class LineRenderer : public Component {
 public:
  static constexpr int kMaxPoints = 16;
  static constexpr int kDefaultPoints = 4;
  Color color{1, 1, 1, 1};
  bool useWorldSpace = true;  // false: the points are relative to the object
  float width = 0.05f;

  int positionCount() const { return count_; }
  void SetPositionCount(int n) { count_ = n < 0 ? 0 : (n > kMaxPoints ? kMaxPoints : n); }
  // Out-of-range indexes are ignored (and read as the origin).
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < count_) points_[static_cast<size_t>(i)] = p;
  }
  Vec3 GetPosition(int i) const { return i >= 0 && i < count_ ? points_[static_cast<size_t>(i)] : Vec3{}; }

 private:
  int count_ = kDefaultPoints;
  std::array<Vec3, kMaxPoints> points_{};
};

}  // namespace engine
