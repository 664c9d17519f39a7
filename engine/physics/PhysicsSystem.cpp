#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PhysicsSystemImpl.h"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ContactEvent;
using detail::PairEntry;
using detail::PendingEvent;

namespace {

// A pair counts as touching when its shapes are this close (triggers: overlapping or
// exactly touching; solids: resting contact, which the solver leaves a hair apart).
constexpr float kTriggerSlop = 1e-4f;
constexpr float kSolidSlop = 0.01f;

// Both surfaces count half, whatever Bullet's own default (a product) would say.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool SamePose(const Collider::WorldShape& a, const Collider::WorldShape& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

namespace detail {

bool ColliderRecord::dynamic() const { return body && !body->kinematic; }

bool SensorFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  auto* a = static_cast<ColliderRecord*>(o0->getUserPointer());
  auto* b = static_cast<ColliderRecord*>(o1->getUserPointer());
  if (!a || !b) return true;
  if (a->collider->gameObject() == b->collider->gameObject()) return false;
  if (a->body && a->body == b->body) return false;
  if (!impl_->LayersCollide(a->layer, b->layer)) return false;
  if (!a->trigger && !b->trigger && !a->dynamic() && !b->dynamic()) return false;
  return true;
}

bool DynamicsFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto layerOf = [](btBroadphaseProxy* p) {
    auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
    if (o->getUserIndex() == kStaticColliderObject) return static_cast<ColliderRecord*>(o->getUserPointer())->layer;
    if (o->getUserIndex() == kBodyObject) return static_cast<BodyRecord*>(o->getUserPointer())->layer;
    return 0;
  };
  return impl_->LayersCollide(layerOf(p0), layerOf(p1));
}

}  // namespace detail

// ---------------------------------------------------------------------------------------
// Set-up

PhysicsSystem::Impl::Impl() {
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(gravity);
  dynamicsFilter = std::make_unique<detail::DynamicsFilter>(this);
  dynamics->getPairCache()->setOverlapFilterCallback(dynamicsFilter.get());

  sensorDispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  sensorBroadphase = std::make_unique<btDbvtBroadphase>();
  sensors = std::make_unique<btCollisionWorld>(sensorDispatcher.get(), sensorBroadphase.get(), config.get());
  sensorFilter = std::make_unique<detail::SensorFilter>(this);
  sensors->getPairCache()->setOverlapFilterCallback(sensorFilter.get());
}

PhysicsSystem::Impl::~Impl() {
  // Out of the worlds first: Bullet walks its objects when it goes.
  for (auto& b : bodies)
    if (b->inWorld) dynamics->removeRigidBody(b->rb.get());
  for (auto& r : colliders) {
    if (r->staticObject) dynamics->removeCollisionObject(r->staticObject.get());
    if (r->sensor && r->sensor->getBroadphaseHandle()) sensors->removeCollisionObject(r->sensor.get());
    if (r->collider) r->collider->record_ = nullptr;
  }
  for (auto& b : bodies)
    if (b->rigidbody) b->rigidbody->record_ = nullptr;
  colliders.clear();
  bodies.clear();
}

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

Vec3 PhysicsSystem::gravity() const { return detail::FromBt(impl_->gravity); }

void PhysicsSystem::SetGravity(Vec3 g) {
  impl_->gravity = detail::ToBt(g);
  impl_->dynamics->setGravity(impl_->gravity);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= LayerMask::kMaxLayers || b < 0 || b >= LayerMask::kMaxLayers) {
    Log::Error("PHYSICS - IgnoreLayerCollision: no layer " + std::to_string(a < 0 || a >= 32 ? a : b));
    return;
  }
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    impl_->ignoreMatrix[a] |= 1u << b;
    impl_->ignoreMatrix[b] |= 1u << a;
  } else {
    impl_->ignoreMatrix[a] &= ~(1u << b);
    impl_->ignoreMatrix[b] &= ~(1u << a);
  }
  // Pairs are filtered when they form: let every proxy form its pairs again.
  for (auto& r : impl_->colliders) {
    if (r->sensor && r->sensor->getBroadphaseHandle()) impl_->sensors->refreshBroadphaseProxy(r->sensor.get());
    if (r->staticObject) impl_->dynamics->refreshBroadphaseProxy(r->staticObject.get());
  }
  for (auto& b2 : impl_->bodies)
    if (b2->inWorld) impl_->dynamics->refreshBroadphaseProxy(b2->rb.get());
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= LayerMask::kMaxLayers || b < 0 || b >= LayerMask::kMaxLayers) return false;
  return !impl_->LayersCollide(a, b);
}

void PhysicsSystem::SyncTransforms() {
  impl_->Refresh(false);
  if (impl_->world) impl_->lastSyncFrame = impl_->world->time().frameCount;
}

int PhysicsSystem::colliderCount() const {
  int n = 0;
  for (auto& r : impl_->colliders) n += r->active;
  return n;
}

int PhysicsSystem::bodyCount() const {
  int n = 0;
  for (auto& b : impl_->bodies) n += b->active;
  return n;
}

int PhysicsSystem::touchingPairCount() const { return static_cast<int>(impl_->pairs.size()); }
long long PhysicsSystem::stepCount() const { return impl_->steps; }

// ---------------------------------------------------------------------------------------
// Registration (called by the components)

void PhysicsSystem::Add(Collider* c) {
  if (c->record_) return;
  if (!impl_->world) impl_->world = &c->world();
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = c;
  rec->id = c->id();
  rec->order = c->creationOrder();
  c->record_ = rec.get();
  impl_->colliderById[rec->id] = rec.get();
  impl_->colliders.push_back(std::move(rec));
}

void PhysicsSystem::SetActive(Collider* c, bool active) {
  ColliderRecord* r = c->record_;
  if (!r || r->active == active) return;
  if (active) {
    r->active = true;
    impl_->structureDirty = true;
  } else {
    impl_->DeactivateCollider(*r);
  }
}

void PhysicsSystem::Changed(Collider* c) {
  if (c->record_) impl_->structureDirty = true;
}

void PhysicsSystem::Remove(Collider* c) {
  ColliderRecord* r = c->record_;
  if (!r) return;
  if (r->active) impl_->DeactivateCollider(*r);
  c->record_ = nullptr;
  impl_->colliderById.erase(r->id);
  auto& v = impl_->colliders;
  v.erase(std::find_if(v.begin(), v.end(), [r](auto& p) { return p.get() == r; }));
}

void PhysicsSystem::Add(Rigidbody* b) {
  if (b->record_) return;
  if (!impl_->world) impl_->world = &b->world();
  auto rec = std::make_unique<BodyRecord>();
  rec->rigidbody = b;
  rec->id = b->id();
  b->record_ = rec.get();
  impl_->bodyById[rec->id] = rec.get();
  impl_->bodies.push_back(std::move(rec));
}

void PhysicsSystem::SetActive(Rigidbody* b, bool active) {
  BodyRecord* r = b->record_;
  if (!r || r->active == active) return;
  GameObject* go = b->gameObject();
  if (active) {
    if (impl_->bodyByObject.count(go)) {
      Log::Warning("PHYSICS - '" + go->name() + "' has two bodies; the second one is ignored");
      return;
    }
    r->active = true;
    r->hasLastPose = false;
    r->membersDirty = true;
    impl_->bodyByObject[go] = r;
  } else {
    r->active = false;
    impl_->RemoveBodyFromWorld(*r);
    auto it = impl_->bodyByObject.find(go);
    if (it != impl_->bodyByObject.end() && it->second == r) impl_->bodyByObject.erase(it);
    // Its colliders stand on their own until the next refresh finds them another body.
    for (auto& c : impl_->colliders)
      if (c->body == r) {
        impl_->AttachTo(*c, nullptr);
        impl_->RefreshProxy(*c);
        impl_->UpdateStaticObject(*c);
      }
  }
  impl_->structureDirty = true;
}

void PhysicsSystem::Changed(Rigidbody* b) {
  if (!b->record_) return;
  b->record_->configDirty = true;
  impl_->structureDirty = true;
}

void PhysicsSystem::Remove(Rigidbody* b) {
  BodyRecord* r = b->record_;
  if (!r) return;
  SetActive(b, false);
  b->record_ = nullptr;
  impl_->bodyById.erase(r->id);
  auto& v = impl_->bodies;
  v.erase(std::find_if(v.begin(), v.end(), [r](auto& p) { return p.get() == r; }));
}

void PhysicsSystem::OnObjectDestroyed(ObjectId id) {
  // Components remove themselves in OnDestroy; this covers one that never woke.
  if (auto it = impl_->colliderById.find(id); it != impl_->colliderById.end()) Remove(it->second->collider);
  if (auto it = impl_->bodyById.find(id); it != impl_->bodyById.end()) Remove(it->second->rigidbody);
}

void PhysicsSystem::OnSceneUnloaded() {
  // Nothing of the old scene may be named by a late Exit.
  impl_->pendingExits.clear();
}

// ---------------------------------------------------------------------------------------
// Structure: which collider is in which world and body

void PhysicsSystem::Impl::AttachTo(ColliderRecord& r, BodyRecord* body) {
  if (r.body == body) return;
  if (r.body) r.body->membersDirty = true;
  r.body = body;
  if (body) body->membersDirty = true;
  structureDirty = true;
}

void PhysicsSystem::Impl::RefreshProxy(ColliderRecord& r) {
  if (r.sensor && r.sensor->getBroadphaseHandle()) sensors->refreshBroadphaseProxy(r.sensor.get());
}

void PhysicsSystem::Impl::EndPairsOf(const ColliderRecord& r, bool queueExit) {
  const uint64_t k = r.order;
  auto it = std::remove_if(pairs.begin(), pairs.end(), [&](const PairEntry& p) {
    if (p.ka != k && p.kb != k) return false;
    if (queueExit && p.trigger && p.entered) {
      PendingEvent e{};
      e.kind = ContactEvent::Exit;
      e.trigger = true;
      e.ka = p.ka;
      e.kb = p.kb;
      e.a = p.a;
      e.b = p.b;
      pendingExits.push_back(e);
    }
    return true;
  });
  pairs.erase(it, pairs.end());
}

void PhysicsSystem::Impl::DeactivateCollider(ColliderRecord& r) {
  r.active = false;
  EndPairsOf(r, true);
  if (r.sensor && r.sensor->getBroadphaseHandle()) sensors->removeCollisionObject(r.sensor.get());
  if (r.staticObject) {
    dynamics->removeCollisionObject(r.staticObject.get());
    r.staticObject.reset();
  }
  AttachTo(r, nullptr);
  structureDirty = true;
}

void PhysicsSystem::Impl::UpdateStaticObject(ColliderRecord& r) {
  const bool want = r.active && !r.trigger && !r.body && r.shape;
  if (!want) {
    if (r.staticObject) {
      dynamics->removeCollisionObject(r.staticObject.get());
      r.staticObject.reset();
    }
    return;
  }
  const btTransform t = detail::ToBt(r.pose.position, r.pose.rotation);
  if (!r.staticObject) {
    r.staticObject = std::make_unique<btCollisionObject>();
    r.staticObject->setCollisionShape(r.shape.get());
    r.staticObject->setUserIndex(detail::kStaticColliderObject);
    r.staticObject->setUserPointer(&r);
    r.staticObject->setWorldTransform(t);
    r.staticObject->setFriction(r.collider->friction());
    r.staticObject->setRestitution(r.collider->bounciness());
    dynamics->addCollisionObject(r.staticObject.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    return;
  }
  if (r.staticObject->getCollisionShape() != r.shape.get()) {
    r.staticObject->setCollisionShape(r.shape.get());
    r.staticObject->setWorldTransform(t);
    dynamics->refreshBroadphaseProxy(r.staticObject.get());
  } else if (!(r.staticObject->getWorldTransform() == t)) {
    r.staticObject->setWorldTransform(t);
    dynamics->updateSingleAabb(r.staticObject.get());
  }
  r.staticObject->setFriction(r.collider->friction());
  r.staticObject->setRestitution(r.collider->bounciness());
}

void PhysicsSystem::Impl::PlaceSensor(ColliderRecord& r, bool updateAabb) {
  Collider::WorldShape ws = r.collider->worldShape();
  if (SamePose(ws, r.pose) && r.sensor && r.sensor->getBroadphaseHandle()) return;
  r.pose.position = ws.position;
  r.pose.rotation = ws.rotation;
  if (!r.sensor) return;
  r.sensor->setWorldTransform(detail::ToBt(ws.position, ws.rotation));
  if (updateAabb && r.sensor->getBroadphaseHandle()) sensors->updateSingleAabb(r.sensor.get());
}

void PhysicsSystem::Impl::RefreshCollider(ColliderRecord& r, bool forStep) {
  Collider* c = r.collider;
  GameObject* go = c->gameObject();
  BodyRecord* body = nullptr;
  for (GameObject* g = go; g; g = g->parent()) {
    auto it = bodyByObject.find(g);
    if (it != bodyByObject.end()) {
      body = it->second;
      break;
    }
  }
  bool filterChanged = false;
  const bool trigger = c->isTrigger();
  if (trigger != r.trigger) {
    // A collider that turns trigger (or solid) starts its contacts over.
    EndPairsOf(r, true);
    if (r.body) r.body->membersDirty = true;
    r.trigger = trigger;
    filterChanged = true;
  }
  if (go->layer() != r.layer) {
    r.layer = go->layer();
    filterChanged = true;
  }
  if (body != r.body) {
    AttachTo(r, body);
    filterChanged = true;
  }
  Collider::WorldShape ws = c->worldShape();
  const bool moved = !SamePose(ws, r.pose);
  r.pose = ws;
  if (!(ws.dims == r.shapeDims) || !r.shape) {
    r.shape = detail::MakeShape(c->shape(), ws.dims);
    r.shapeDims = ws.dims;
    if (r.sensor) r.sensor->setCollisionShape(r.shape.get());
    if (r.body && !r.trigger) r.body->membersDirty = true;
    filterChanged = true;
  }
  if (c->friction() != r.friction || c->bounciness() != r.bounciness) {
    r.friction = c->friction();
    r.bounciness = c->bounciness();
    if (r.body) r.body->configDirty = true;
  }
  const btTransform t = detail::ToBt(ws.position, ws.rotation);
  if (!r.sensor) {
    r.sensor = std::make_unique<btCollisionObject>();
    r.sensor->setCollisionShape(r.shape.get());
    r.sensor->setUserPointer(&r);
    r.sensor->setActivationState(DISABLE_DEACTIVATION);
  }
  if (!r.sensor->getBroadphaseHandle()) {
    r.sensor->setWorldTransform(t);
    sensors->addCollisionObject(r.sensor.get());
  } else if (filterChanged) {
    r.sensor->setWorldTransform(t);
    sensors->refreshBroadphaseProxy(r.sensor.get());
  } else if (moved) {
    r.sensor->setWorldTransform(t);
    // The step's collision pass updates every box itself.
    if (!forStep) sensors->updateSingleAabb(r.sensor.get());
  }
  UpdateStaticObject(r);
}

void PhysicsSystem::Impl::RemoveBodyFromWorld(BodyRecord& b) {
  if (b.inWorld) {
    dynamics->removeRigidBody(b.rb.get());
    b.inWorld = false;
  }
}

namespace {
// The body's pose: its pending move target, else its object's.
void BodyPose(const Rigidbody& rb, Vec3& p, Quat& q) {
  p = rb.position();
  q = rb.rotation();
}
btTransform MemberLocal(const btTransform& bodyInverse, const ColliderRecord& m) {
  return bodyInverse * detail::ToBt(m.pose.position, m.pose.rotation);
}
}  // namespace

void PhysicsSystem::Impl::RebuildBody(BodyRecord& b) {
  RemoveBodyFromWorld(b);
  b.members.clear();
  b.memberLocal.clear();
  for (auto& c : colliders)
    if (c->active && c->body == &b && !c->trigger && c->shape) b.members.push_back(c.get());
  Vec3 p;
  Quat q;
  BodyPose(*b.rigidbody, p, q);
  const btTransform pose = detail::ToBt(p, q);
  const btTransform inv = pose.inverse();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
  for (ColliderRecord* m : b.members) {
    btTransform local = MemberLocal(inv, *m);
    b.memberLocal.push_back(local);
    compound->addChildShape(local, m->shape.get());
  }
  if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
  btCollisionShape* shape = b.members.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : compound.get();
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
    if (!b.members.empty()) b.compound->calculateLocalInertia(c.mass_, inertia);
    rb.setMassProps(c.mass_, inertia);
    if (kinematicChanged) c.velocityDirty_ = true;
  }
  rb.updateInertiaTensor();
  rb.setActivationState(DISABLE_DEACTIVATION);
  rb.setDamping(1.0f - std::exp(-std::max(0.0f, c.drag_)), 1.0f - std::exp(-std::max(0.0f, c.angularDrag_)));
  const int k = c.constraints_;
  rb.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
  rb.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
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
  if (kinematicChanged)
    for (auto& r : colliders)
      if (r->body == &b) RefreshProxy(*r);
}

void PhysicsSystem::Impl::Refresh(bool forStep) {
  for (auto& r : colliders)
    if (r->active) RefreshCollider(*r, forStep);
  for (auto& b : bodies) {
    if (!b->active) continue;
    if (b->membersDirty || !b->rb) RebuildBody(*b);
    if (b->rigidbody->gameObject()->layer() != b->layer) b->configDirty = true;
    if (b->configDirty || !b->inWorld) ConfigureBody(*b);
  }
  structureDirty = false;
}

// ---------------------------------------------------------------------------------------
// The step

void PhysicsSystem::Impl::PrepareBody(BodyRecord& b, float dt) {
  Rigidbody& c = *b.rigidbody;
  Transform& t = c.gameObject()->transform();
  Vec3 p;
  Quat q;
  BodyPose(c, p, q);
  btRigidBody& rb = *b.rb;
  const btTransform pose = detail::ToBt(p, q);
  if (b.kinematic) {
    // Bullet reads the velocity of a kinematic body off the way it moved.
    rb.setWorldTransform(pose);
  } else {
    const bool moved = !b.hasLastPose || !(t.position() == b.lastPos) || !(t.rotation() == b.lastRot) ||
                       c.hasMovePosition_ || c.hasMoveRotation_;
    if (moved) {
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
    }
    if (c.velocityDirty_) {
      rb.setLinearVelocity(detail::ToBt(c.velocity_));
      rb.setAngularVelocity(detail::ToBt(c.angularVelocity_));
      c.velocityDirty_ = false;
    }
    if (!(c.pendingForce_ == Vec3{})) rb.applyCentralForce(detail::ToBt(c.pendingForce_));
    if (!(c.pendingTorque_ == Vec3{})) rb.applyTorque(detail::ToBt(c.pendingTorque_));
  }
  c.pendingForce_ = {};
  c.pendingTorque_ = {};
  // Children colliders may have moved against the body.
  if (!b.members.empty()) {
    const btTransform inv = pose.inverse();
    for (size_t i = 0; i < b.members.size(); ++i) {
      btTransform local = MemberLocal(inv, *b.members[i]);
      if (!(local == b.memberLocal[i])) {
        b.memberLocal[i] = local;
        b.compound->updateChildTransform(static_cast<int>(i), local, true);
      }
    }
  }
  (void)dt;
}

void PhysicsSystem::Impl::WriteBack(BodyRecord& b) {
  Rigidbody& c = *b.rigidbody;
  Transform& t = c.gameObject()->transform();
  if (b.kinematic) {
    if (c.hasMovePosition_) t.SetPosition(c.movePosition_);
    if (c.hasMoveRotation_) t.SetRotation(c.moveRotation_);
  } else {
    const btTransform& w = b.rb->getWorldTransform();
    t.SetPosition(detail::FromBt(w.getOrigin()));
    t.SetRotation(detail::FromBt(w.getRotation()));
    c.velocity_ = detail::FromBt(b.rb->getLinearVelocity());
    c.angularVelocity_ = detail::FromBt(b.rb->getAngularVelocity());
  }
  c.hasMovePosition_ = false;
  c.hasMoveRotation_ = false;
  b.lastPos = t.position();
  b.lastRot = t.rotation();
  b.hasLastPose = true;
}

void PhysicsSystem::OnFixedStep(float dt) {
  Impl& m = *impl_;
  if (m.colliders.empty() && m.bodies.empty() && m.pendingExits.empty() && m.pairs.empty()) return;
  ++m.steps;
  m.Refresh(true);
  for (auto& b : m.bodies)
    if (b->active && b->inWorld) m.PrepareBody(*b, dt);
  if (!m.bodies.empty()) m.dynamics->stepSimulation(dt, 0);
  for (auto& b : m.bodies)
    if (b->active && b->inWorld) m.WriteBack(*b);
  for (auto& r : m.colliders)
    if (r->active && r->body) m.PlaceSensor(*r, false);
  m.FindContacts();
  for (size_t i = 0; i < m.events.size(); ++i) {
    const PendingEvent e = m.events[i];
    m.Deliver(e);
  }
  m.events.clear();
}

// ---------------------------------------------------------------------------------------
// Contacts

void PhysicsSystem::Impl::FindContacts() {
  for (int i = 0; i < sensorDispatcher->getNumManifolds(); ++i) sensorDispatcher->getManifoldByIndexInternal(i)->clearManifold();
  sensors->performDiscreteCollisionDetection();

  scratchPairs.clear();
  contactsFound.clear();
  const int n = sensorDispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* man = sensorDispatcher->getManifoldByIndexInternal(i);
    auto* r0 = static_cast<ColliderRecord*>(const_cast<btCollisionObject*>(man->getBody0())->getUserPointer());
    auto* r1 = static_cast<ColliderRecord*>(const_cast<btCollisionObject*>(man->getBody1())->getUserPointer());
    if (!r0 || !r1 || !r0->active || !r1->active) continue;
    const bool trigger = r0->trigger || r1->trigger;
    const float slop = trigger ? kTriggerSlop : kSolidSlop;
    bool touching = false;
    for (int k = 0; k < man->getNumContacts(); ++k)
      if (man->getContactPoint(k).getDistance() <= slop) touching = true;
    if (!touching) continue;
    const bool flip = r1->order < r0->order;
    ColliderRecord* a = flip ? r1 : r0;
    ColliderRecord* b = flip ? r0 : r1;
    PairEntry p;
    p.ka = a->order;
    p.kb = b->order;
    p.a = a->id;
    p.b = b->id;
    p.trigger = trigger;
    scratchPairs.push_back(p);
    if (trigger) continue;
    PendingEvent e{};
    e.kind = ContactEvent::Enter;
    e.trigger = false;
    e.ka = p.ka;
    e.kb = p.kb;
    e.a = p.a;
    e.b = p.b;
    for (int k = 0; k < man->getNumContacts() && e.contactCount < Collision::kMaxContacts; ++k) {
      const btManifoldPoint& pt = man->getContactPoint(k);
      if (pt.getDistance() > slop) continue;
      ContactPoint& cp = e.contacts[static_cast<size_t>(e.contactCount++)];
      cp.point = detail::FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      // Bullet's normal points from body 1 towards body 0; ours from b towards a.
      Vec3 nrm = detail::FromBt(pt.m_normalWorldOnB);
      cp.normal = flip ? -nrm : nrm;
      cp.separation = pt.getDistance();
    }
    contactsFound.push_back(e);
  }
  std::sort(scratchPairs.begin(), scratchPairs.end());
  scratchPairs.erase(std::unique(scratchPairs.begin(), scratchPairs.end(),
                                 [](const PairEntry& x, const PairEntry& y) { return x.ka == y.ka && x.kb == y.kb; }),
                     scratchPairs.end());

  // Changes against the last step: pending exits first, then this step's exits, enters, stays.
  events.clear();
  events.insert(events.end(), pendingExits.begin(), pendingExits.end());
  pendingExits.clear();
  const size_t firstNew = events.size();
  size_t i = 0, j = 0;
  auto make = [](ContactEvent kind, const PairEntry& p) {
    PendingEvent e{};
    e.kind = kind;
    e.trigger = p.trigger;
    e.ka = p.ka;
    e.kb = p.kb;
    e.a = p.a;
    e.b = p.b;
    return e;
  };
  while (i < pairs.size() || j < scratchPairs.size()) {
    if (j >= scratchPairs.size() || (i < pairs.size() && pairs[i] < scratchPairs[j])) {
      if (pairs[i].trigger && pairs[i].entered) events.push_back(make(ContactEvent::Exit, pairs[i]));
      ++i;
    } else if (i >= pairs.size() || scratchPairs[j] < pairs[i]) {
      PairEntry& p = scratchPairs[j];
      if (p.trigger) {
        events.push_back(make(ContactEvent::Enter, p));
      } else {
        for (auto& c : contactsFound)
          if (c.ka == p.ka && c.kb == p.kb) {
            events.push_back(c);
            break;
          }
      }
      ++j;
    } else {
      scratchPairs[j].entered = pairs[i].entered;
      if (scratchPairs[j].trigger && scratchPairs[j].entered) events.push_back(make(ContactEvent::Stay, scratchPairs[j]));
      ++i;
      ++j;
    }
  }
  std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(firstNew), events.end(),
                   [](const PendingEvent& x, const PendingEvent& y) { return x.kind < y.kind; });
  pairs.swap(scratchPairs);
}

Collider* PhysicsSystem::Impl::Resolve(ObjectId id) const {
  auto it = colliderById.find(id);
  return it == colliderById.end() ? nullptr : it->second->collider;
}

void PhysicsSystem::Impl::Deliver(const PendingEvent& e) {
  Collider* a = Resolve(e.a);
  Collider* b = Resolve(e.b);
  if (!a || !b) return;
  if (e.kind != ContactEvent::Exit) {
    // A pair that a handler ended earlier in this delivery is not reported further.
    PairEntry key;
    key.ka = e.ka;
    key.kb = e.kb;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
    if (it == pairs.end() || it->ka != e.ka || it->kb != e.kb) return;
    if (e.kind == ContactEvent::Enter) it->entered = true;
  }
  DeliverTo(a, b, e, true);
  a = Resolve(e.a);
  b = Resolve(e.b);
  if (a && b) DeliverTo(b, a, e, false);
}

void PhysicsSystem::Impl::DeliverTo(Collider* self, Collider* other, const PendingEvent& e, bool selfIsA) {
  const ObjectId selfId = self->id();
  const ObjectId otherId = other->id();
  GameObject* go = self->gameObject();
  const BodyRecord* body = self->record_ ? self->record_->body : nullptr;
  GameObject* bodyGo = body ? body->rigidbody->gameObject() : nullptr;
  ObjectId targets[2] = {go->id(), bodyGo && bodyGo != go ? bodyGo->id() : ObjectId{}};

  if (static_cast<int>(componentScratch.size()) <= dispatchDepth) componentScratch.resize(static_cast<size_t>(dispatchDepth) + 1);
  std::vector<ObjectId> comps;
  comps.swap(componentScratch[static_cast<size_t>(dispatchDepth)]);
  ++dispatchDepth;
  for (ObjectId target : targets) {
    auto* t = static_cast<GameObject*>(ObjectTable::Get(target));
    if (!t || t->destroying()) continue;
    comps.clear();
    for (auto& c : t->components()) comps.push_back(c->id());
    for (ObjectId cid : comps) {
      Collider* me = Resolve(selfId);
      Collider* them = Resolve(otherId);
      if (!me || !them) break;
      auto* c = static_cast<Component*>(ObjectTable::Get(cid));
      if (!c || !c->isActiveAndEnabled()) continue;
      if (e.trigger) {
        switch (e.kind) {
          case ContactEvent::Enter: c->OnTriggerEnter(them); break;
          case ContactEvent::Stay: c->OnTriggerStay(them); break;
          case ContactEvent::Exit: c->OnTriggerExit(them); break;
        }
      } else if (e.kind == ContactEvent::Enter) {
        Collision col;
        col.collider = them;
        col.thisCollider = me;
        col.gameObject = them->gameObject();
        col.transform = &them->gameObject()->transform();
        col.rigidbody = them->record_ && them->record_->body ? them->record_->body->rigidbody : nullptr;
        Rigidbody* mine = me->record_ && me->record_->body ? me->record_->body->rigidbody : nullptr;
        Vec3 vThem = col.rigidbody ? col.rigidbody->velocity() : Vec3{};
        Vec3 vMe = mine ? mine->velocity() : Vec3{};
        col.relativeVelocity = vThem - vMe;
        col.contactCount = e.contactCount;
        for (int k = 0; k < e.contactCount; ++k) {
          ContactPoint cp = e.contacts[static_cast<size_t>(k)];
          if (!selfIsA) cp.normal = -cp.normal;
          cp.thisCollider = me;
          cp.otherCollider = them;
          col.contacts[static_cast<size_t>(k)] = cp;
        }
        c->OnCollisionEnter(col);
      }
    }
  }
  --dispatchDepth;
  componentScratch[static_cast<size_t>(dispatchDepth)].swap(comps);
}

}  // namespace engine
