/*
 * Grows boxes through their corners, and looks up a hit's object, transform and body from its
 * collider on each call, giving null without one.
 */
#include "engine/physics/PhysicsTypes.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

void Bounds::Encapsulate(Vec3 p) {
  // A zero-size box still counts as a point: x from 2 to 2, given 5, becomes 2 to 5.
  Vec3 a = min(), b = max();
  *this = FromMinMax({std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)},
                     {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)});
}

void Bounds::Encapsulate(const Bounds& o) {
  // Two opposite corners are enough, as both boxes are axis-aligned.
  Encapsulate(o.min());
  Encapsulate(o.max());
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
// Only the collider is checked; its object must exist.
Transform* RaycastHit::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
