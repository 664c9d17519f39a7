/*
 * Keeps a capsule's measures free of negative values and turns them into a world radius, a half
 * length and an axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = std::fabs(h);
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("PHYSICS - capsule direction " + std::to_string(axis) + " is not an axis (0, 1, 2); keeping " +
               std::to_string(direction_));
    return;
  }
  direction_ = axis;
  MarkShapeDirty();
}

Collider::WorldShape CapsuleCollider::ShapeAt(Vec3 position, Quat q, Vec3 s) const {
  const float sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  const float along = sc[direction_];
  // The remainder picks the two other axes: for direction 1 they are 2 and 0. The larger scale
  // wins, as the caps stay round.
  const float across = std::max(sc[(direction_ + 1) % 3], sc[(direction_ + 2) % 3]);
  const float r = radius_ * across;
  // Half the cylinder without its caps: radius 0.5 and height 2 at scale 1 give 0.5; height 0.8
  // gives 0, a sphere.
  const float halfStraight = std::max(0.0f, height_ * along * 0.5f - r);
  return {PlaceCenter(position, q, s), q, {r, halfStraight, static_cast<float>(direction_)}};
}

}  // namespace engine
