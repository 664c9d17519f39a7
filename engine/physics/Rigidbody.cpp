/*
 * Keeps a body's settings, velocities, pending loads and move targets, and reports to the
 * PhysicsSystem. Awake registers the body, enabling and disabling switch it active or inactive,
 * and OnDestroy removes it. Changed settings are announced at once through MarkDirty, while
 * velocities, forces and move targets are only stored here, most of them with a flag beside them.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() = default;

PhysicsSystem* Rigidbody::system() const { return gameObject() ? world().FindSystem<PhysicsSystem>() : nullptr; }

// Without a record there is nothing to notify, and the new value simply stays in its field.
void Rigidbody::MarkDirty() {
  if (record_)
    if (PhysicsSystem* s = system()) s->Changed(this);
}

void Rigidbody::Awake() { world().System<PhysicsSystem>().Add(this); }

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = system()) s->SetActive(this, true);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = system()) s->SetActive(this, false);
}

void Rigidbody::OnDestroy() {
  if (PhysicsSystem* s = system()) s->Remove(this);
}

void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  MarkDirty();
}

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  MarkDirty();
}

void Rigidbody::SetMass(float m) {
  // NaN, infinity, zero and negative masses all become 1e-4, so the divisions by mass_ in AddForce
  // and AddTorque never divide by zero.
  mass_ = std::isfinite(m) && m > 1e-4f ? m : 1e-4f;
  MarkDirty();
}

void Rigidbody::SetDrag(float d) {
  drag_ = std::isfinite(d) && d > 0 ? d : 0;
  MarkDirty();
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::isfinite(d) && d > 0 ? d : 0;
  MarkDirty();
}

void Rigidbody::SetConstraints(int c) {
  // Bits outside kFreezeAll are dropped.
  constraints_ = c & kFreezeAll;
  MarkDirty();
}

void Rigidbody::SetFreezeRotation(bool on) { SetConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation)); }

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  velocityDirty_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  velocityDirty_ = true;
}

// Force and Acceleration accumulate, while the other two modes change the velocity at once. With
// mass 2, an f of 10 adds 20 to the pending force as Acceleration, but 5 to the velocity as
// Impulse. The mass is the one at the time of the call, so a later SetMass does not rescale what
// was added.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += f; break;
    case ForceMode::Acceleration: pendingForce_ += f * mass_; break;
    case ForceMode::Impulse:
      velocity_ += f / mass_;
      velocityDirty_ = true;
      break;
    case ForceMode::VelocityChange:
      velocity_ += f;
      velocityDirty_ = true;
      break;
  }
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += t; break;
    case ForceMode::Acceleration: pendingTorque_ += t * mass_; break;
    // Without the body's inertia at hand an impulse turns it as a unit sphere would.
    case ForceMode::Impulse:
      angularVelocity_ += t / mass_;
      velocityDirty_ = true;
      break;
    case ForceMode::VelocityChange:
      angularVelocity_ += t;
      velocityDirty_ = true;
      break;
  }
}

// With no move pending this needs an attached object, since gameObject() is dereferenced
// unchecked.
Vec3 Rigidbody::position() const { return hasMovePosition_ ? movePosition_ : gameObject()->transform().position(); }
Quat Rigidbody::rotation() const { return hasMoveRotation_ ? moveRotation_ : gameObject()->transform().rotation(); }

void Rigidbody::MovePosition(Vec3 p) {
  movePosition_ = p;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quat q) {
  moveRotation_ = q;
  hasMoveRotation_ = true;
}

}  // namespace engine
