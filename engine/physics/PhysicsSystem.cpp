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

// Both surfaces count half, whatever Bullet's own default (a product) would say.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Bullet's world, less its continuous-collision pass: no body here asks for that, and the
// pass would integrate every body a second time each step only to find it out.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }
};

}  // namespace

namespace detail {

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
  // Bullet's pools start at 4096 manifolds and algorithms, several megabytes written at
  // every world's creation; a battle holds a few hundred at most, and past the pool Bullet
  // allocates from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &uprightBoxes);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(gravity);
  // Static colliders sleep and are placed by UpdateStaticObject only when they move.
  dynamics->setForceUpdateAllAabbs(false);
  dynamicsFilter = std::make_unique<detail::DynamicsFilter>(this);
  dynamics->getPairCache()->setOverlapFilterCallback(dynamicsFilter.get());
  contactDispatcher = std::make_unique<btCollisionDispatcher>(config.get());
}

PhysicsSystem::Impl::~Impl() {
  // Out of the world first: Bullet walks its objects when it goes.
  for (auto& b : bodies)
    if (b->inWorld) dynamics->removeRigidBody(b->rb.get());
  for (auto& r : colliders) {
    if (r->staticObject) dynamics->removeCollisionObject(r->staticObject.get());
    if (r->collider) r->collider->record_ = nullptr;
    if (r->active) Unwatch(*r);
  }
  for (auto& b : bodies)
    if (b->rigidbody) b->rigidbody->record_ = nullptr;
  for (auto& b : bodies) b->rb.reset();  // before the shapes it uses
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
  impl_->solidCandidatesValid = false;  // found under the old matrix
  if (ignore) {
    impl_->ignoreMatrix[a] |= 1u << b;
    impl_->ignoreMatrix[b] |= 1u << a;
  } else {
    impl_->ignoreMatrix[a] &= ~(1u << b);
    impl_->ignoreMatrix[b] &= ~(1u << a);
  }
  // Contacts read the matrix at every step; Bullet filters its pairs when they form, so
  // let every proxy of the dynamics world form its pairs again.
  for (auto& r : impl_->colliders)
    if (r->staticObject) impl_->dynamics->refreshBroadphaseProxy(r->staticObject.get());
  for (auto& b2 : impl_->bodies)
    if (b2->inWorld) impl_->dynamics->refreshBroadphaseProxy(b2->rb.get());
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= LayerMask::kMaxLayers || b < 0 || b >= LayerMask::kMaxLayers) return false;
  return !impl_->LayersCollide(a, b);
}

void PhysicsSystem::SyncTransforms() {
  impl_->Refresh();
  if (impl_->world) impl_->lastSyncFrame = impl_->world->time().frameCount;
}

int PhysicsSystem::colliderCount() const { return static_cast<int>(impl_->live.size()); }

int PhysicsSystem::bodyCount() const {
  int n = 0;
  for (auto& b : impl_->bodies) n += b->active;
  return n;
}

int PhysicsSystem::walkerCount() const {
  int n = 0;
  for (auto& b : impl_->bodies) n += b->active && b->walking;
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
  rec->object = c->gameObject();
  rec->id = c->id();
  rec->order = c->creationOrder();
  rec->owner = rec->object;
  rec->kind = c->shape();
  c->record_ = rec.get();
  impl_->colliderById[rec->id] = rec.get();
  impl_->colliders.push_back(std::move(rec));
}

void PhysicsSystem::SetActive(Collider* c, bool active) {
  ColliderRecord* r = c->record_;
  if (!r || r->active == active) return;
  if (!active) return impl_->DeactivateCollider(*r);
  r->active = true;
  r->dirty = true;
  impl_->Watch(*r);
  impl_->Queue(*r);
  auto& live = impl_->live;
  live.insert(std::lower_bound(live.begin(), live.end(), r,
                               [](const ColliderRecord* x, const ColliderRecord* y) { return x->order < y->order; }),
              r);
  impl_->structureDirty = true;
}

void PhysicsSystem::Changed(Collider* c) {
  if (!c->record_) return;
  c->record_->dirty = true;
  impl_->Queue(*c->record_);
  impl_->structureDirty = true;
}

void PhysicsSystem::Remove(Collider* c) {
  ColliderRecord* r = c->record_;
  if (!r) return;
  if (r->active) impl_->DeactivateCollider(*r);
  c->record_ = nullptr;
  impl_->colliderById.erase(r->id);
  r->collider = nullptr;
  r->object = nullptr;
  ++impl_->deadRecords;
}

void PhysicsSystem::Add(Rigidbody* b) {
  if (b->record_) return;
  if (!impl_->world) impl_->world = &b->world();
  auto rec = std::make_unique<BodyRecord>();
  rec->rigidbody = b;
  rec->object = b->gameObject();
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
    for (ColliderRecord* c : impl_->live)
      if (c->body == r) {
        impl_->AttachTo(*c, nullptr);
        impl_->UpdateStaticObject(*c);
      }
  }
  ++impl_->bodyEpoch;
  impl_->structureDirty = true;
  impl_->Reattach(go);
}

void PhysicsSystem::Impl::Reattach(GameObject* go) {
  // Only a collider at or under the body's object can find it (or lose it).
  for (const auto& c : go->components())
    if (auto* col = detail::CastTo<Collider>(c.get()); col && col->record_) {
      col->record_->dirty = true;
      Queue(*col->record_);
    }
  for (GameObject* ch : go->children()) Reattach(ch);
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
// Structure: which collider is where, in which body

void PhysicsSystem::Impl::AttachTo(ColliderRecord& r, BodyRecord* body) {
  if (r.body == body) return;
  if (r.body) r.body->membersDirty = true;
  r.body = body;
  if (body) body->membersDirty = true;
  structureDirty = true;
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
      e.ra = p.ra;
      e.rb = p.rb;
      e.a = p.ra->id;
      e.b = p.rb->id;
      pendingExits.push_back(e);
    }
    return true;
  });
  if (it != pairs.end()) ++pairsVersion;
  pairs.erase(it, pairs.end());
}

void PhysicsSystem::Impl::DeactivateCollider(ColliderRecord& r) {
  r.active = false;
  Unwatch(r);
  ++solidMoves;
  EndPairsOf(r, true);
  grid.Remove(&r);
  auto it = std::lower_bound(live.begin(), live.end(), &r,
                             [](const ColliderRecord* x, const ColliderRecord* y) { return x->order < y->order; });
  if (it != live.end() && *it == &r) live.erase(it);
  if (r.staticObject) {
    dynamics->removeCollisionObject(r.staticObject.get());
    r.staticObject.reset();
  }
  AttachTo(r, nullptr);
  r.chainLength = -1;
  structureDirty = true;
}

void PhysicsSystem::Impl::SweepDeadRecords() {
  // A body may still hold a dead collider's shape until it is rebuilt.
  for (auto& b : bodies)
    if (b->active && b->membersDirty) {
      RebuildBody(*b);
      ConfigureBody(*b);
    }
  pendingExits.erase(std::remove_if(pendingExits.begin(), pendingExits.end(),
                                    [](const PendingEvent& e) { return !e.ra->collider || !e.rb->collider; }),
                     pendingExits.end());
  moved.erase(std::remove_if(moved.begin(), moved.end(), [](const ColliderRecord* r) { return !r->collider; }),
              moved.end());
  colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](auto& r) { return !r->collider; }),
                  colliders.end());
  deadRecords = 0;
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
    r.staticObject->setActivationState(ISLAND_SLEEPING);
    r.staticObject->setFriction(r.friction);
    r.staticObject->setRestitution(r.bounciness);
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
  r.staticObject->setFriction(r.friction);
  r.staticObject->setRestitution(r.bounciness);
}

PhysicsSystem::Impl::Chain PhysicsSystem::Impl::CheckChain(ColliderRecord& r) const {
  if (r.chainLength < 0) return Chain::Changed;
  const uint32_t stamp = r.object->transform().worldStamp();
  if (stamp == r.worldStamp) return Chain::Same;
  r.worldStamp = stamp;
  if (chainsHeld) return Chain::Moved;
  // Moved, or moved under new parents?
  const GameObject* g = r.object;
  for (int i = 0; i < r.chainLength; ++i) {
    // The first link is the record's own object, which never changes.
    if (!g || (i > 0 && !(g->id() == r.chain[static_cast<size_t>(i)].id))) return Chain::Changed;
    g = g->parent();
  }
  return g ? Chain::Changed : Chain::Moved;
}

void PhysicsSystem::Impl::RecordChain(ColliderRecord& r) const {
  int n = 0;
  const GameObject* g = r.object;
  for (; g && n < ColliderRecord::kMaxLinks; g = g->parent(), ++n) r.chain[static_cast<size_t>(n)].id = g->id();
  r.chainLength = g ? -1 : n;  // deeper than the cache: recomputed whenever it moves
  r.worldStamp = r.object->transform().worldStamp();
}

void PhysicsSystem::Impl::Queue(ColliderRecord& r) {
  if (r.queued) return;
  r.queued = true;
  moved.push_back(&r);
}

void PhysicsSystem::Impl::Changed(Transform& t) {
  for (auto* r = static_cast<ColliderRecord*>(t.watchTag()); r; r = r->nextOnObject) Queue(*r);
}

void PhysicsSystem::Impl::Watch(ColliderRecord& r) {
  // Active colliders only: the object's transform tells this system when it moves, and its
  // colliders share the telling.
  Transform& t = r.object->transform();
  r.nextOnObject = t.watcher() == this ? static_cast<ColliderRecord*>(t.watchTag()) : nullptr;
  t.Watch(this, &r);
}

void PhysicsSystem::Impl::Unwatch(ColliderRecord& r) {
  Transform& t = r.object->transform();
  if (t.watcher() == this) {
    auto* head = static_cast<ColliderRecord*>(t.watchTag());
    if (head == &r) {
      t.Watch(r.nextOnObject ? this : nullptr, r.nextOnObject);
    } else {
      for (ColliderRecord* p = head; p; p = p->nextOnObject)
        if (p->nextOnObject == &r) {
          p->nextOnObject = r.nextOnObject;
          break;
        }
    }
  }
  r.nextOnObject = nullptr;
}

void PhysicsSystem::Impl::RefreshMoved(bool bodiesOnly) {
  if (moved.empty()) return;
  movedScratch.swap(moved);
  // In creation order, as a whole refresh goes. Walkers queue theirs in nearly that order,
  // which an insertion sort puts right in a pass or little more; a list far out of order
  // (a game moving many objects last-made first) goes to a full sort instead.
  auto earlier = [](const ColliderRecord* x, const ColliderRecord* y) { return x->order < y->order; };
  ColliderRecord** v = movedScratch.data();
  const size_t n = movedScratch.size();
  size_t shifts = 0;
  for (size_t i = 1; i < n; ++i) {
    ColliderRecord* r = v[i];
    size_t j = i;
    for (; j > 0 && earlier(r, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = r;
    shifts += i - j;
    if (shifts > 8 * n) {
      std::sort(v, v + n, earlier);
      break;
    }
  }
  for (ColliderRecord* r : movedScratch) {
    const bool live = r->collider && r->active;
    if (bodiesOnly && live && !r->body) {
      moved.push_back(r);  // still queued
      continue;
    }
    r->queued = false;
    if (live) RefreshCollider(*r);
  }
  movedScratch.clear();
}

void PhysicsSystem::Impl::ReadPose(ColliderRecord& r) const {
  // The transform keeps its world values until something on its chain moves.
  const Transform& t = r.object->transform();
  r.objectPosition = t.position();
  r.objectRotation = t.rotation();
  r.objectScale = t.lossyScale();
}

void PhysicsSystem::Impl::NoteCenter(ColliderRecord& r) const {
  r.centered = r.collider->center() == Vec3{};
  if (!r.centered) r.centerOffset = r.collider->CenterOffset(r.objectRotation, r.objectScale);
}

void PhysicsSystem::Impl::Place(ColliderRecord& r, const Collider::WorldShape& ws) {
  // A walker mostly moves without turning: its axes stand as they were.
  if (r.inGrid && ws.rotation == r.pose.rotation && ws.dims == r.pose.dims) {
    r.geom.MoveTo(ws.position);
  } else {
    r.geom = detail::ShapeGeometry::Of(r.kind, ws);
    r.squareBox = r.kind == Collider::Shape::Box && detail::SquareHalf(ws.rotation, ws.dims, r.squareHalf);
  }
  r.pose = ws;
  r.geom.Bounds(r.min, r.max);
  const Vec3 widen{detail::kSolidSlop, detail::kSolidSlop, detail::kSolidSlop};
  r.min -= widen;
  r.max += widen;
  grid.Move(&r);
  if (!r.trigger) ++solidMoves;
}

void PhysicsSystem::Impl::RefreshCollider(ColliderRecord& r) {
  GameObject* go = r.object;
  const int layerNow = go->layer();
  const Chain chain = CheckChain(r);
  if (!r.dirty && r.inGrid && layerNow == r.layer && chain != Chain::Changed) {
    if (chain == Chain::Same) return;
    // Only moved: the same objects, the same body, the same flags (the chain holds the
    // new local values already).
    const Transform& t = go->transform();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    if (SameBits(rotation, r.objectRotation) && SameBits(scale, r.objectScale)) {
      // Carried along without turning or scaling (a walker, its parts): the shape keeps
      // its size and its centre's offset.
      r.objectPosition = t.position();
      const Collider::WorldShape ws{r.centered ? r.objectPosition : r.objectPosition + r.centerOffset, rotation,
                                    r.pose.dims};
      Place(r, ws);
      if (r.staticObject) UpdateStaticObject(r);
      return;
    }
    ReadPose(r);
    const Collider::WorldShape ws = r.collider->ShapeAt(r.objectPosition, r.objectRotation, r.objectScale);
    if (ws.dims == r.pose.dims) {
      NoteCenter(r);
      Place(r, ws);
      if (r.staticObject) UpdateStaticObject(r);
      return;
    }
  }
  Collider* c = r.collider;
  BodyRecord* body = nullptr;
  for (GameObject* g = go; g; g = g->parent()) {
    auto it = bodyByObject.find(g);
    if (it != bodyByObject.end()) {
      body = it->second;
      break;
    }
  }
  const bool trigger = c->isTrigger();
  if (trigger != r.trigger) {
    // A collider that turns trigger (or solid) starts its contacts over.
    EndPairsOf(r, true);
    if (r.body) r.body->membersDirty = true;
    r.trigger = trigger;
    r.flags = trigger ? detail::kTriggerFlag : 0u;
  }
  const bool layerChanged = layerNow != r.layer;
  r.layer = layerNow;
  r.layerBit = 1u << (layerNow & 31);
  AttachTo(r, body);
  RecordChain(r);
  ReadPose(r);
  const Collider::WorldShape ws = c->ShapeAt(r.objectPosition, r.objectRotation, r.objectScale);
  NoteCenter(r);
  if (!r.trigger) {
    if (!(ws.dims == r.shapeDims) || !r.shape) {
      r.shape = detail::MakeShape(r.kind, ws.dims);
      r.shapeDims = ws.dims;
      if (r.body) r.body->membersDirty = true;
    }
    if (c->friction() != r.friction || c->bounciness() != r.bounciness) {
      r.friction = c->friction();
      r.bounciness = c->bounciness();
      if (r.body) r.body->configDirty = true;
    }
  }
  Place(r, ws);
  UpdateStaticObject(r);
  if (layerChanged && r.staticObject) dynamics->refreshBroadphaseProxy(r.staticObject.get());
  r.dirty = false;
}

void PhysicsSystem::Impl::Refresh(float stepDt) {
  // Every collider switched on was queued then: the list holds all there is to look at.
  RefreshMoved(false);
  for (auto& b : bodies) {
    if (!b->active) continue;
    ReadFreshPose(*b);
    if (RefreshWalker(*b)) {
      if (stepDt > 0) WalkerStart(*b, stepDt);
      continue;
    }
    // A body that turns kinematic or dynamic may change between its own shape and a compound.
    if ((b->direct && !DirectStillFits(*b)) || (b->rb && b->rigidbody->isKinematic() != b->kinematic))
      b->membersDirty = true;
    if (b->membersDirty || !b->rb) {
      RebuildBody(*b);
      ReadFreshPose(*b);
    }
    if (b->rigidbody->gameObject()->layer() != b->layer) b->configDirty = true;
    if (b->configDirty || !b->inWorld) ConfigureBody(*b);
    if (b->leftWalking) {
      // Bullet reads a kinematic body's velocity off where it stood the step before.
      const btTransform pose = detail::ToBt(b->posePosition + b->offset, b->poseRotation);
      b->rb->setWorldTransform(pose);
      b->rb->setInterpolationWorldTransform(pose);
      b->leftWalking = false;
    }
    if (stepDt > 0 && b->walkerFit) WalkerStart(*b, stepDt);
  }
  structureDirty = false;
}

// ---------------------------------------------------------------------------------------
// The step

void PhysicsSystem::OnFixedStep(float dt) {
  Impl& m = *impl_;
  if (m.colliders.empty() && m.bodies.empty() && m.pendingExits.empty() && m.pairs.empty()) return;
  ++m.steps;
  m.Refresh(dt);
  m.PlanWalkers(dt);
  bool bulletBodies = false;
  for (auto& b : m.bodies)
    if (b->active && b->inWorld) {
      m.PrepareBody(*b);
      bulletBodies = true;
    }
  if (bulletBodies) m.dynamics->stepSimulation(dt, 0);
  for (auto& b : m.bodies)
    if (b->active && b->inWorld) m.WriteBack(*b);
  if (!m.walkersInBullet) m.StepWalkers(dt);
  // Only the step moved anything since the refresh before it, and a step gives no object
  // new parents.
  m.chainsHeld = true;
  m.RefreshMoved(true);
  m.chainsHeld = false;
  for (auto& b : m.bodies)
    if (b->active && (b->inWorld || b->walking)) m.RecordLastPose(*b);
  m.FindContacts();
  for (size_t i = 0; i < m.events.size(); ++i) {
    const PendingEvent e = m.events[i];
    m.Deliver(e);
  }
  m.events.clear();
  if (m.deadRecords > 0) m.SweepDeadRecords();
}

}  // namespace engine
