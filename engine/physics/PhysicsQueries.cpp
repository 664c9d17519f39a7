// Queries of PhysicsSystem: rays and overlaps against the sensor world. Bullet's
// broadphase picks the candidates; rays are then tested exactly, so equal distances are
// equal and ties go by creation order.
#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/physics/PhysicsSystemImpl.h"

namespace engine {

using detail::ColliderRecord;

namespace {
constexpr float kOverlapSlop = 1e-4f;

ColliderRecord* RecordOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderRecord*>(const_cast<btCollisionObject*>(o)->getUserPointer()) : nullptr;
}

struct BroadRay : btBroadphaseRayCallback {
  PhysicsSystem::Impl* impl = nullptr;
  Vec3 origin, dir;
  float length = 0;
  int mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  bool process(const btBroadphaseProxy* proxy) override {
    ColliderRecord* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!r || !impl->Accepts(*r, mask, triggers)) return true;
    float t;
    Vec3 n;
    if (detail::RayShape(r->collider->shape(), r->pose, origin, dir, length, t, n)) impl->rayScratch.push_back({r, t, n});
    return true;
  }
};

struct OverlapResult : btCollisionWorld::ContactResultCallback {
  PhysicsSystem::Impl* impl = nullptr;
  const btCollisionObject* probe = nullptr;
  int mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    ColliderRecord* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return r && impl->Accepts(*r, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > kOverlapSlop) return 0;
    const btCollisionObject* o = w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    if (ColliderRecord* r = RecordOf(o)) impl->overlapScratch.push_back(r);
    return 0;
  }
};

void FillHit(RaycastHit& h, const PhysicsSystem::Impl::RayHitTemp& t, Vec3 origin, Vec3 dir) {
  h.collider = t.record->collider;
  h.distance = t.fraction;
  h.point = origin + dir * t.fraction;
  h.normal = t.normal;
}
}  // namespace

void PhysicsSystem::Impl::SyncForQuery() {
  const long long frame = world ? world->time().frameCount : 0;
  if (structureDirty || frame != lastSyncFrame || autoSyncFlag) {
    Refresh(false);
    lastSyncFrame = frame;
  }
}

bool PhysicsSystem::Impl::Accepts(const ColliderRecord& r, int mask, QueryTriggerInteraction q) const {
  if (!r.active || !r.sensor || !r.sensor->getBroadphaseHandle()) return false;
  if (!LayerMask::Contains(mask, r.layer)) return false;
  if (r.trigger) {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::UseGlobal && !queriesHitTriggersFlag) return false;
  }
  return true;
}

namespace {
// Casts and leaves the hits in impl.rayScratch, nearest first; returns the unit direction.
Vec3 Cast(PhysicsSystem::Impl& impl, const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q) {
  impl.rayScratch.clear();
  Vec3 dir = ray.direction.Normalized();
  float length = std::min(maxDistance, PhysicsSystem::kMaxRayLength);
  if (dir == Vec3{} || !(length > 0)) return dir;
  impl.SyncForQuery();
  BroadRay cb;
  cb.impl = &impl;
  cb.origin = ray.origin;
  cb.dir = dir;
  cb.length = length;
  cb.mask = mask;
  cb.triggers = q;
  const btVector3 from = detail::ToBt(ray.origin), to = detail::ToBt(ray.origin + dir * length);
  const btVector3 d = detail::ToBt(dir);
  for (int i = 0; i < 3; ++i) {
    cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
  }
  cb.m_lambda_max = d.dot(to - from);
  impl.sensors->getBroadphase()->rayTest(from, to, cb);
  std::sort(impl.rayScratch.begin(), impl.rayScratch.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.record->order < b.record->order;
  });
  return dir;
}
}  // namespace

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  Vec3 dir = Cast(m, ray, maxDistance, layerMask, q);
  if (m.rayScratch.empty()) return false;
  FillHit(hit, m.rayScratch.front(), ray.origin, dir);
  return true;
}

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  RaycastHit h;
  return Raycast(ray, h, maxDistance, layerMask, q);
}

int PhysicsSystem::RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int maxHits, float maxDistance, int layerMask,
                                   QueryTriggerInteraction q) {
  if (!hits || maxHits <= 0) return 0;
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  Vec3 dir = Cast(m, ray, maxDistance, layerMask, q);
  int n = std::min(maxHits, static_cast<int>(m.rayScratch.size()));
  for (int i = 0; i < n; ++i) FillHit(hits[i], m.rayScratch[static_cast<size_t>(i)], ray.origin, dir);
  return n;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                  QueryTriggerInteraction q) {
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  Vec3 dir = Cast(m, ray, maxDistance, layerMask, q);
  std::vector<RaycastHit> out(m.rayScratch.size());
  for (size_t i = 0; i < out.size(); ++i) FillHit(out[i], m.rayScratch[i], ray.origin, dir);
  return out;
}

namespace {
// Leaves the overlapping records in impl.overlapScratch, in creation order.
void Overlap(PhysicsSystem::Impl& impl, btCollisionShape& shape, const btTransform& pose, int mask,
             QueryTriggerInteraction q) {
  impl.overlapScratch.clear();
  impl.SyncForQuery();
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapResult cb;
  cb.impl = &impl;
  cb.probe = &probe;
  cb.mask = mask;
  cb.triggers = q;
  impl.sensors->contactTest(&probe, cb);
  auto& v = impl.overlapScratch;
  std::sort(v.begin(), v.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->order < b->order; });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

int PhysicsSystem::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int maxResults, int layerMask,
                                         QueryTriggerInteraction q) {
  if (!(radius >= 0)) return 0;
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  btSphereShape sphere(std::max(radius, 1e-4f));
  Overlap(m, sphere, btTransform(btQuaternion::getIdentity(), detail::ToBt(center)), layerMask, q);
  int n = static_cast<int>(m.overlapScratch.size());
  if (!results) return n;
  n = std::min(n, maxResults);
  for (int i = 0; i < n; ++i) results[i] = m.overlapScratch[static_cast<size_t>(i)]->collider;
  return n;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction q) {
  OverlapSphereNonAlloc(center, radius, nullptr, 0, layerMask, q);
  std::vector<Collider*> out;
  for (ColliderRecord* r : impl_->overlapScratch) out.push_back(r->collider);
  return out;
}

bool PhysicsSystem::CheckSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction q) {
  return OverlapSphereNonAlloc(center, radius, nullptr, 0, layerMask, q) > 0;
}

std::vector<Collider*> PhysicsSystem::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layerMask,
                                                 QueryTriggerInteraction q) {
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  auto box = detail::MakeShape(Collider::Shape::Box,
                               {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)});
  Overlap(m, *box, detail::ToBt(center, rotation), layerMask, q);
  std::vector<Collider*> out;
  for (ColliderRecord* r : m.overlapScratch) out.push_back(r->collider);
  return out;
}

}  // namespace engine
