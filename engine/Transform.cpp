#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 d = rotation().Inverse() * (world - position());
  Vec3 s = lossyScale();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 worldPosition) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat worldRotation) {
  Transform* p = parent();
  localRotation_ = p ? p->rotation().Inverse() * worldRotation : worldRotation;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
