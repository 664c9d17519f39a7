/*
 * Converts between local and world space through the chain of parents. World values are cached:
 * ComposeWorld fills them from the parent's, and ForgetWorld marks them stale and passes the
 * change on to the children. The world setters store only local values, worked out against the
 * parent.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::ForgetWorld() {
  worldKnown_ = false;
  TellWatcher();
  for (GameObject* ch : owner_->children()) ch->transform().Moved();
}

void Transform::ComposeWorld() const {
  // From the parent's world values, with the operations that TransformPoint, rotation and
  // lossyScale have always used: the same bits as composing up the chain at every call.
  if (const Transform* p = parent()) {
    const Vec3 ps = p->lossyScale();
    const Quat pr = p->rotation();
    worldPosition_ = p->position() + pr * Vec3::Scale(ps, localPosition_);
    worldRotation_ = pr * localRotation_;
    worldScale_ = Vec3::Scale(ps, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldKnown_ = true;
  ++worldStamp_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 d = rotation().Inverse() * (world - position());
  Vec3 s = lossyScale();
  // An axis scaled to zero has no inverse, so it gives 0 instead of dividing by zero.
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::SetPosition(Vec3 worldPosition) {
  Transform* p = parent();
  // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as (14 - 10) / 2 = 2.
  SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(Quat worldRotation) {
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse must stand on the left;
  // quaternion products do not commute.
  SetLocalRotation(p ? p->rotation().Inverse() * worldRotation : worldRotation);
}

}  // namespace engine
