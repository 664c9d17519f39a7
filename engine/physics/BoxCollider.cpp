#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

void BoxCollider::SetSize(Vec3 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  MarkShapeDirty();
}

Collider::WorldShape BoxCollider::worldShape() const {
  const Transform& t = gameObject()->transform();
  const Vec3 s = t.lossyScale();
  const Quat r = t.rotation();
  Vec3 half = Vec3::Scale(size_, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
  return {PlaceCenter(t.position(), r, s), r, half};
}

}  // namespace engine
