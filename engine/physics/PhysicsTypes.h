#pragma once
// Small value types of the physics layer: rays, boxes, hits and contacts. Pointers in a
// hit or a collision are valid for the frame they were reported in only; keep a Ref if
// you need the object later.
#include <array>
#include <limits>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // need not be unit length; queries normalise it
  constexpr Ray() = default;
  constexpr Ray(Vec3 o, Vec3 d) : origin(o), direction(d) {}
  Vec3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size
  constexpr Bounds() = default;
  constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vec3 mn, Vec3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  // Touching boxes intersect.
  bool Intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  bool Contains(Vec3 p) const {
    Vec3 a0 = min(), a1 = max();
    return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
  }
  void Encapsulate(Vec3 p);
  void Encapsulate(const Bounds& b);
};

// Whether a query reports trigger colliders. UseGlobal follows
// PhysicsSystem::queriesHitTriggers (true by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How AddForce changes the velocity of a dynamic body.
//   Force: v += F / m × step, spread over the next step (continuous)
//   Acceleration: v += F × step        Impulse: v += F / m at once
//   VelocityChange: v += F at once
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a dynamic body may not move or turn along (bit flags).
enum RigidbodyConstraints : int {
  kConstraintsNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;  // the collider's attached body, or null
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // from the other collider towards this one
  float separation = 0;  // negative when the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a contact between two solid colliders.
struct Collision {
  static constexpr int kMaxContacts = 4;
  Collider* collider = nullptr;       // the other collider
  Collider* thisCollider = nullptr;   // ours
  GameObject* gameObject = nullptr;   // the other collider's object
  Rigidbody* rigidbody = nullptr;     // the other collider's attached body, or null
  Transform* transform = nullptr;     // the other collider's transform
  Vec3 relativeVelocity;              // the other's velocity minus ours
  int contactCount = 0;
  std::array<ContactPoint, kMaxContacts> contacts{};
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
