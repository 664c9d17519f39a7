/*
 * Turns the radius and a given pose and scale into a world-space sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

void SphereCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  MarkShapeDirty();
}

Collider::WorldShape SphereCollider::ShapeAt(Vec3 position, Quat r, Vec3 s) const {
  // Absolute values make mirrored scales count by size: radius 0.5 under scale (-2, 1, 1) becomes
  // 1.
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {PlaceCenter(position, r, s), r, {radius_ * k, 0, 0}};
}

}  // namespace engine
