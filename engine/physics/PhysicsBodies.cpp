// Bodies of PhysicsSystem in Bullet's dynamics world: their shapes, their configuration,
// and the hand-over of poses and velocities around each step.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystemImpl.h"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

bool FreezesRotation(const Rigidbody& rb) { return (rb.constraints() & kFreezeRotation) == kFreezeRotation; }

// The body's pose for the step: its pending move target, else its object's.
void BodyPose(const Rigidbody& rb, Vec3& p, Quat& q) {
  p = rb.position();
  q = rb.rotation();
}

// A member's place in the body. Against the move target, when one is pending: the shape
// then starts a kinematic sweep where the object stands and ends it at the target.
btTransform MemberLocal(const btTransform& bodyInverse, const ColliderRecord& m) {
  return bodyInverse * detail::ToBt(m.pose.position, m.pose.rotation);
}

// Whether the member may stand for the whole body (see BodyRecord::direct), the body's
// object standing at `at`, turned by `turn`. Kinematic bodies keep their compound: it is
// what places the start of their sweep.
bool FitsDirect(const Rigidbody& rb, const ColliderRecord& m, Vec3 at, Quat turn, Vec3& offset) {
  if (rb.isKinematic()) return false;
  if (!(m.pose.rotation == turn)) return false;
  offset = m.pose.position - at;
  return offset == Vec3{} || FreezesRotation(rb);
}
bool FitsDirect(const Rigidbody& rb, const ColliderRecord& m, Vec3& offset) {
  if (rb.isKinematic()) return false;
  const Transform& t = rb.gameObject()->transform();
  return FitsDirect(rb, m, t.position(), t.rotation(), offset);
}

}  // namespace

void PhysicsSystem::Impl::RemoveBodyFromWorld(BodyRecord& b) {
  if (b.inWorld) {
    dynamics->removeRigidBody(b.rb.get());
    b.inWorld = false;
  }
}

void PhysicsSystem::Impl::ReadPoseOfObject(BodyRecord& b) const {
  for (const ColliderRecord* m : b.members)
    if (m->object == b.object && m->active && m->body == &b) {
      b.posePosition = m->objectPosition;
      b.poseRotation = m->objectRotation;
      return;
    }
  const Transform& t = b.object->transform();
  b.posePosition = t.position();
  b.poseRotation = t.rotation();
}

bool PhysicsSystem::Impl::DirectStillFits(const BodyRecord& b) const {
  if (b.members.size() != 1) return false;
  Vec3 offset;
  if (!FitsDirect(*b.rigidbody, *b.members.front(), b.posePosition, b.poseRotation, offset)) return false;
  // The offset comes out of a difference of world positions: let rounding pass.
  const Vec3 d = offset - b.offset;
  return d.SqrMagnitude() <= 1e-10f * (1.0f + b.offset.SqrMagnitude());
}

void PhysicsSystem::Impl::RebuildBody(BodyRecord& b) {
  RemoveBodyFromWorld(b);
  b.members.clear();
  b.memberLocal.clear();
  for (ColliderRecord* c : live)
    if (c->body == &b && !c->trigger && c->shape) b.members.push_back(c);
  b.poseMember = nullptr;
  for (ColliderRecord* m : b.members)
    if (m->object == b.object) {
      b.poseMember = m;
      break;
    }
  Vec3 offset;
  const Vec3 oldOffset = b.offset;
  b.direct = b.members.size() == 1 && FitsDirect(*b.rigidbody, *b.members.front(), offset);
  b.offset = b.direct ? offset : Vec3{};
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  if (b.direct) {
    shape = b.members.front()->shape.get();
  } else if (!b.members.empty()) {
    Vec3 p;
    Quat q;
    BodyPose(*b.rigidbody, p, q);
    const btTransform inv = detail::ToBt(p, q).inverse();
    compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
    for (ColliderRecord* m : b.members) {
      btTransform local = MemberLocal(inv, *m);
      b.memberLocal.push_back(local);
      compound->addChildShape(local, m->shape.get());
    }
    shape = compound.get();
  } else {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }
  Vec3 p;
  Quat q;
  BodyPose(*b.rigidbody, p, q);
  const btTransform pose = detail::ToBt(p + b.offset, q);
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(detail::kBodyObject);
    b.rb->setUserPointer(&b);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.kinematic = !b.rigidbody->isKinematic();  // forces the first configuration to refresh proxies
  } else {
    b.rb->setCollisionShape(shape);
    if (!(oldOffset == b.offset)) b.hasLastPose = false;  // place the body afresh
  }
  b.compound = std::move(compound);  // the old one goes only after the body let it go
  b.membersDirty = false;
  b.configDirty = true;
}

void PhysicsSystem::Impl::ConfigureBody(BodyRecord& b) {
  RemoveBodyFromWorld(b);
  Rigidbody& c = *b.rigidbody;
  btRigidBody& rb = *b.rb;
  const bool kinematicChanged = c.isKinematic_ != b.kinematic;
  b.kinematic = c.isKinematic_;
  int flags = rb.getCollisionFlags();
  if (b.kinematic) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (!b.members.empty()) {
      // As a compound would have it: a box the size of the shape's bounds, so a body
      // turns the same whether it has one collider or several.
      btVector3 mn, mx;
      rb.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
      const btVector3 l = mx - mn;
      inertia = btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(), l.x() * l.x() + l.y() * l.y()) *
                (c.mass_ / btScalar(12));
    }
    rb.setMassProps(c.mass_, inertia);
    if (kinematicChanged) c.velocityDirty_ = true;
  }
  rb.updateInertiaTensor();
  rb.setActivationState(DISABLE_DEACTIVATION);
  rb.setDamping(1.0f - std::exp(-std::max(0.0f, c.drag_)), 1.0f - std::exp(-std::max(0.0f, c.angularDrag_)));
  const int k = c.constraints_;
  rb.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
  rb.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
  // A body that may not turn has no gyroscopic term to integrate.
  if (FreezesRotation(c))
    rb.setFlags(rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  else
    rb.setFlags(rb.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  const ColliderRecord* surface = b.members.empty() ? nullptr : b.members.front();
  rb.setFriction(surface ? surface->collider->friction() : 0.6f);
  rb.setRestitution(surface ? surface->collider->bounciness() : 0.0f);
  if (c.useGravity_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  b.layer = c.gameObject()->layer();
  dynamics->addRigidBody(&rb);
  b.inWorld = true;
  b.configDirty = false;
}

void PhysicsSystem::Impl::PrepareBody(BodyRecord& b) {
  // Right after a refresh: `b.pose...` is where the object stands.
  Rigidbody& c = *b.rigidbody;
  const Vec3 p = c.hasMovePosition_ ? c.movePosition_ : b.posePosition;
  const Quat q = c.hasMoveRotation_ ? c.moveRotation_ : b.poseRotation;
  btRigidBody& rb = *b.rb;
  const btTransform pose = detail::ToBt(p + b.offset, q);
  if (b.kinematic) {
    // Bullet reads the velocity of a kinematic body off the way it moved.
    rb.setWorldTransform(pose);
  } else {
    const bool moved = !b.hasLastPose || !(b.posePosition == b.lastPos) || !(b.poseRotation == b.lastRot) ||
                       c.hasMovePosition_ || c.hasMoveRotation_;
    if (moved) {
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
    }
    if (c.velocityDirty_) {
      rb.setLinearVelocity(detail::ToBt(c.velocity_));
      // A body placed off its collider's centre may not turn (see BodyRecord::direct).
      rb.setAngularVelocity(b.offset == Vec3{} ? detail::ToBt(c.angularVelocity_) : btVector3(0, 0, 0));
      c.velocityDirty_ = false;
    }
    if (!(c.pendingForce_ == Vec3{})) rb.applyCentralForce(detail::ToBt(c.pendingForce_));
    if (!(c.pendingTorque_ == Vec3{})) rb.applyTorque(detail::ToBt(c.pendingTorque_));
  }
  c.pendingForce_ = {};
  c.pendingTorque_ = {};
  // Children colliders may have moved against the body.
  if (b.compound) {
    const btTransform inv = pose.inverse();
    for (size_t i = 0; i < b.members.size(); ++i) {
      btTransform local = MemberLocal(inv, *b.members[i]);
      if (!(local == b.memberLocal[i])) {
        b.memberLocal[i] = local;
        b.compound->updateChildTransform(static_cast<int>(i), local, true);
      }
    }
  }
}

void PhysicsSystem::Impl::WriteBack(BodyRecord& b) {
  Rigidbody& c = *b.rigidbody;
  Transform& t = c.gameObject()->transform();
  if (b.kinematic) {
    if (c.hasMovePosition_) t.SetPosition(c.movePosition_);
    if (c.hasMoveRotation_) t.SetRotation(c.moveRotation_);
  } else {
    const btTransform& w = b.rb->getWorldTransform();
    t.SetPosition(detail::FromBt(w.getOrigin()) - b.offset);
    // With an offset the body cannot turn; its object keeps its own rotation exactly.
    if (b.offset == Vec3{}) t.SetRotation(detail::FromBt(w.getRotation()));
    c.velocity_ = detail::FromBt(b.rb->getLinearVelocity());
    c.angularVelocity_ = detail::FromBt(b.rb->getAngularVelocity());
  }
  c.hasMovePosition_ = false;
  c.hasMoveRotation_ = false;
}

}  // namespace engine
