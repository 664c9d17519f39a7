#pragma once
// Position, rotation and scale of a game object, local to its parent. World values are
// composed from the parents' on first use and kept until this object or one above it
// moves, turns, scales or changes parent.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;

// Told when a watched transform's world values go out of date (it, or something above it,
// moved, turned, scaled or changed parent) and when its object changes layer: a watcher
// then looks again at what it keeps of the object. A transform whose world values are out
// of date already tells nothing more until they are read again.
class TransformWatcher {
 public:
  virtual void Changed(Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  // Writing the very bits already there (physics writes every body back each step)
  // keeps the world values.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    Moved();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    if (SameBits(localRotation_, q)) return;
    localRotation_ = q;
    Moved();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    Moved();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const {
    if (!worldKnown_) ComposeWorld();
    return worldPosition_;
  }
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const {
    if (!worldKnown_) ComposeWorld();
    return worldRotation_;
  }
  void SetRotation(Quat worldRotation);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const {
    if (!worldKnown_) ComposeWorld();
    return worldScale_;
  }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  // One watcher a transform, with a tag of its own choosing (null: none).
  void Watch(TransformWatcher* watcher, void* tag) {
    watcher_ = watcher;
    watchTag_ = tag;
  }
  TransformWatcher* watcher() const { return watcher_; }
  void* watchTag() const { return watchTag_; }

  // Changes each time the world values are composed anew, which only a move, turn, scale
  // or new parent here or above brings about: an unchanged stamp means an unchanged pose.
  uint32_t worldStamp() const {
    if (!worldKnown_) ComposeWorld();
    return worldStamp_;
  }

 private:
  friend class GameObject;
  // This object's world values, and those of everything under it, are out of date. An
  // object whose world values are unknown has none known below it either, so the walk
  // stops there.
  void Moved() {
    if (worldKnown_) ForgetWorld();
  }
  void ForgetWorld();
  void ComposeWorld() const;
  void TellWatcher() {
    if (watcher_) watcher_->Changed(*this);
  }

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable bool worldKnown_ = false;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable uint32_t worldStamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
  void* watchTag_ = nullptr;
};

}  // namespace engine
