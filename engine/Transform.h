#pragma once
// Position, rotation and scale of a game object, local to its parent. World values are
// composed on demand by walking up the parents (scenes here are shallow).
#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation_ = Quat::Euler(e); }

  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const;
  void SetRotation(Quat worldRotation);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

 private:
  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
