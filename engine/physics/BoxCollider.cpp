/*
 * Gives a box's world shape as centre, rotation and half extents.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

void BoxCollider::SetSize(Vec3 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  MarkShapeDirty();
}

Collider::WorldShape BoxCollider::ShapeAt(Vec3 position, Quat r, Vec3 s) const {
  // A mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
  Vec3 half = Vec3::Scale(size_, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
  return {PlaceCenter(position, r, s), r, half};
}

}  // namespace engine
