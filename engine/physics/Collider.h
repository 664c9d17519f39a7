#pragma once
// Base of the box, sphere and capsule colliders: a shape placed on a game object, solid or
// a trigger. While enabled (and its object active) it takes part in contacts and queries of
// its world's PhysicsSystem; disabled, it is out of both and its contacts end.
//
// Contacts (delivered after each physics step, see PhysicsSystem for the order):
//   either collider a trigger → OnTriggerEnter / Stay / Exit(other) on the active and
//     enabled components of both objects (and of the attached bodies' objects, when those
//     differ);
//   both solid, one body dynamic → OnCollisionEnter(collision) on the same components.
// A collider never owns physics-engine memory that outlives it: the system frees its part
// when the component goes.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
namespace detail {
struct ColliderRecord;
}

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };

  Shape shape() const { return shape_; }

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);

  // Offset of the shape from the object's origin, in the object's local space (scaled).
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);

  // Surface of a solid: friction (0..1, averaged between the two) and bounciness (0..1).
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // World-space box around the shape as its transform stands now.
  Bounds bounds() const;
  // The nearest Rigidbody on this object or above it, or null (a static collider).
  Rigidbody* attachedRigidbody() const;
  // Casts against this collider alone (enabled or not).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // Order of creation within the process; ties in contact and query order break by it.
  uint64_t creationOrder() const { return creationOrder_; }

  // Shape in world space as the physics layer uses it: its centre, rotation and the
  // scaled dimensions (box: half extents; sphere: radius in x; capsule: radius in x,
  // half the height of the straight part in y, axis index in z).
  struct WorldShape {
    Vec3 position;
    Quat rotation;
    Vec3 dims;
  };
  WorldShape worldShape() const;
  // The same for a given pose of the object (world position, rotation, lossy scale).
  virtual WorldShape ShapeAt(Vec3 position, Quat rotation, Vec3 lossyScale) const = 0;
  // Where the centre sits from the object's origin, in world space, for that rotation and
  // scale: ShapeAt places a collider with a centre at the position plus this.
  Vec3 CenterOffset(Quat rotation, Vec3 lossyScale) const { return rotation * Vec3::Scale(lossyScale, center_); }

 protected:
  explicit Collider(Shape s);
  ~Collider() override;
  void MarkShapeDirty();
  // The centre in world space for the object's pose, as Transform::TransformPoint has it
  // (computed from a pose read once, not walked up the parents again).
  Vec3 PlaceCenter(Vec3 position, Quat rotation, Vec3 lossyScale) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system() const;
  Shape shape_;
  bool isTrigger_ = false;
  Vec3 center_{};
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  uint64_t creationOrder_;
  detail::ColliderRecord* record_ = nullptr;  // owned by the system
};

}  // namespace engine
