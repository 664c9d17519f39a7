#pragma once
// A body that the physics step moves: dynamic (gravity, velocity, forces, pushed by
// contacts; the step writes its pose back into the transform) or kinematic (it goes where
// its transform or MovePosition says and pushes dynamic bodies out of its way). Its
// shape is every enabled solid collider on its object and on children that have no
// body of their own.
//
// Values set here take effect at the next physics step; velocity() reads what the last
// step left (plus impulses added since). The body never runs without an active object.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
namespace detail {
struct BodyRecord;
}

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  float mass() const { return mass_; }
  void SetMass(float m);  // clamped to at least 1e-4
  float drag() const { return drag_; }  // linear damping per second, 0..
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  int constraints() const { return constraints_; }  // RigidbodyConstraints bits
  void SetConstraints(int c);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool on);

  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // Where the body is: the pending move target when one is set, else its object's pose.
  Vec3 position() const;
  Quat rotation() const;
  // Moves the body during the next step: a kinematic body sweeps there (pushing dynamic
  // bodies), a dynamic one is placed there keeping its velocity. Read back by position().
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system() const;
  void MarkDirty();
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int constraints_ = kConstraintsNone;
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  Vec3 pendingForce_{};   // world force for the next step
  Vec3 pendingTorque_{};
  bool velocityDirty_ = false;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec3 movePosition_{};
  Quat moveRotation_{};
  detail::BodyRecord* record_ = nullptr;  // owned by the system
};

}  // namespace engine
