/*
 * Ties a collider to its world's physics system: Awake adds it, enabling and disabling switch it,
 * and destruction removes it. The setters store a value and report the change through
 * MarkShapeDirty. World shapes are worked out from the transform at each request by the derived
 * class's ShapeAt, and both bounds and Raycast build on them.
 */
#include "engine/physics/Collider.h"

#include <atomic>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsSystemImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Atomic, so colliders made on different threads still get distinct numbers.
std::atomic<uint64_t> g_nextCollider{1};
}

Collider::Collider(Shape s) : shape_(s), creationOrder_(g_nextCollider.fetch_add(1)) {}
Collider::~Collider() = default;

// Uses FindSystem and allows for null, unlike Awake, which asks for the system through System.
PhysicsSystem* Collider::system() const { return gameObject() ? world().FindSystem<PhysicsSystem>() : nullptr; }

void Collider::MarkShapeDirty() {
  if (record_)
    if (PhysicsSystem* s = system()) s->Changed(this);
}

Vec3 Collider::PlaceCenter(Vec3 position, Quat rotation, Vec3 lossyScale) const {
  if (center_ == Vec3{}) return position;  // the rotation of a zero offset is zero
  return position + CenterOffset(rotation, lossyScale);
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  MarkShapeDirty();
}

void Collider::SetCenter(Vec3 c) {
  center_ = c;
  MarkShapeDirty();
}

void Collider::SetFriction(float f) {
  // Infinity and not-a-number become 0.6 before the clamp; a finite 2 becomes 1.
  friction_ = Clamp01(std::isfinite(f) ? f : 0.6f);
  MarkShapeDirty();
}

void Collider::SetBounciness(float b) {
  bounciness_ = Clamp01(std::isfinite(b) ? b : 0.0f);
  MarkShapeDirty();
}

void Collider::Awake() { world().System<PhysicsSystem>().Add(this); }

void Collider::OnEnable() {
  if (PhysicsSystem* s = system()) s->SetActive(this, true);
}

void Collider::OnDisable() {
  if (PhysicsSystem* s = system()) s->SetActive(this, false);
}

void Collider::OnDestroy() {
  if (PhysicsSystem* s = system()) s->Remove(this);
}

Collider::WorldShape Collider::worldShape() const {
  const Transform& t = gameObject()->transform();
  return ShapeAt(t.position(), t.rotation(), t.lossyScale());
}

Bounds Collider::bounds() const { return detail::ShapeBounds(shape_, worldShape()); }

// The nearest body wins, starting with the collider's own object. A disabled or dying body is
// passed over and the search goes on to the parents.
Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* g = gameObject(); g; g = g->parent())
    for (auto& c : g->components())
      if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && !b->destroying() && b->isActiveAndEnabled()) return b;
  return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // A unit direction makes the hit distance a world length, whatever the length of the ray's
  // direction.
  Vec3 dir = ray.direction.Normalized();
  float length = maxDistance < PhysicsSystem::kMaxRayLength ? maxDistance : PhysicsSystem::kMaxRayLength;
  // A zero direction or a length of zero or less hits nothing; `hit` is left untouched on each
  // failing path.
  if (dir == Vec3{} || !(length > 0)) return false;
  float t;
  Vec3 n;
  if (!detail::RayHitsShape(detail::ShapeGeometry::Of(shape_, worldShape()), ray.origin, dir, length, t, n)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  hit.normal = n;
  return true;
}

}  // namespace engine
