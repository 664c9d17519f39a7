// Queries of PhysicsSystem: rays and overlaps against the grid. Every candidate is tested
// exactly, so equal distances are equal and ties go by creation order.
#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/physics/PhysicsSystemImpl.h"

namespace engine {

using detail::ColliderRecord;
using detail::GridEntry;

namespace {
constexpr float kOverlapSlop = 1e-4f;

Vec3 Lower(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Upper(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// The order hits are reported in: nearer first, and of equal distances the first created.
bool Before(const PhysicsSystem::Impl::RayHitTemp& a, const PhysicsSystem::Impl::RayHitTemp& b) {
  return a.fraction != b.fraction ? a.fraction < b.fraction : a.record->order < b.record->order;
}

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
    Refresh();
    lastSyncFrame = frame;
  }
}

bool PhysicsSystem::Impl::Accepts(const ColliderRecord& r, int mask, QueryTriggerInteraction q) const {
  if (!r.active || !r.inGrid) return false;
  if (!LayerMask::Contains(mask, r.layer)) return false;
  if (r.trigger) {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::UseGlobal && !queriesHitTriggersFlag) return false;
  }
  return true;
}

namespace {
// Hands every hit within reach to `keep(record, distance, normal)`, in no useful order;
// returns the unit direction.
template <class Keep>
Vec3 Walk(PhysicsSystem::Impl& impl, const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q, Keep&& keep) {
  Vec3 dir = ray.direction.Normalized();
  float length = std::min(maxDistance, PhysicsSystem::kMaxRayLength);
  if (dir == Vec3{} || !(length > 0)) return dir;
  impl.SyncForQuery();
  // What Accepts would turn away by layer or as a trigger is skipped on the grid's copy.
  const bool noTriggers =
      q == QueryTriggerInteraction::Ignore || (q == QueryTriggerInteraction::UseGlobal && !impl.queriesHitTriggersFlag);
  impl.grid.ForRay(ray.origin, dir, length, static_cast<uint32_t>(mask), noTriggers ? detail::kTriggerFlag : 0u,
                   [&](GridEntry* e) {
    auto& r = static_cast<ColliderRecord&>(*e);
    if (!impl.Accepts(r, mask, q)) return;
    float t;
    Vec3 n;
    if (detail::RayHitsShape(r.geom, ray.origin, dir, length, t, n)) keep(r, t, n);
  });
  return dir;
}

// Casts and leaves the hits in impl.rayScratch, nearest first; returns the unit direction.
Vec3 Cast(PhysicsSystem::Impl& impl, const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q) {
  impl.rayScratch.clear();
  Vec3 dir = Walk(impl, ray, maxDistance, mask, q,
                  [&](ColliderRecord& r, float t, Vec3 n) { impl.rayScratch.push_back({&r, t, n}); });
  std::sort(impl.rayScratch.begin(), impl.rayScratch.end(), Before);
  return dir;
}

// The hit Cast would put first, without keeping or sorting the others: the nearest, and
// of equal distances the first created. False, with `hit` untouched, when none.
bool CastNearest(PhysicsSystem::Impl& impl, const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q,
                 RaycastHit& hit) {
  PhysicsSystem::Impl::RayHitTemp best{nullptr, 0, {}};
  const Vec3 dir = Walk(impl, ray, maxDistance, mask, q, [&](ColliderRecord& r, float t, Vec3 n) {
    const PhysicsSystem::Impl::RayHitTemp h{&r, t, n};
    if (!best.record || Before(h, best)) best = h;
  });
  if (!best.record) return false;
  FillHit(hit, best, ray.origin, dir);
  return true;
}

// RaycastFirst over at most kMaxShared rays: the candidates of the box around all their
// segments are gathered once (at most kMaxCandidates of them, or each ray walks alone),
// then each ray keeps of them what its own walk would test.
constexpr size_t kMaxShared = 8;
constexpr size_t kMaxCandidates = 64;
int CastFirst(PhysicsSystem::Impl& impl, std::span<const Ray> rays, RaycastHit& hit,
              const std::function<bool(const RaycastHit&)>& accept, float maxDistance, int mask,
              QueryTriggerInteraction q) {
  const float length = std::min(maxDistance, PhysicsSystem::kMaxRayLength);
  if (!(length > 0)) return -1;
  Vec3 mn, mx;
  bool any = false;
  for (const Ray& ray : rays) {
    const Vec3 d = ray.direction.Normalized();
    if (d == Vec3{}) continue;
    const Vec3 end = ray.origin + d * length;
    const Vec3 lo = Lower(ray.origin, end), hi = Upper(ray.origin, end);
    mn = any ? Lower(mn, lo) : lo;
    mx = any ? Upper(mx, hi) : hi;
    any = true;
  }
  if (!any) return -1;
  impl.SyncForQuery();
  const bool noTriggers =
      q == QueryTriggerInteraction::Ignore || (q == QueryTriggerInteraction::UseGlobal && !impl.queriesHitTriggersFlag);
  const uint32_t skip = noTriggers ? detail::kTriggerFlag : 0u;
  ColliderRecord* candidates[kMaxCandidates];
  size_t count = 0;
  bool overflow = false;
  // Widened, so that rounding at a segment's end never leaves out what its walk would see.
  const Vec3 widen{1e-3f, 1e-3f, 1e-3f};
  impl.grid.ForBox(mn - widen, mx + widen, [&](GridEntry* e) {
    if (!(e->layerBit & static_cast<uint32_t>(mask)) || (e->flags & skip)) return;
    auto& r = static_cast<ColliderRecord&>(*e);
    if (!impl.Accepts(r, mask, q)) return;
    if (count == kMaxCandidates) {
      overflow = true;
      return;
    }
    candidates[count++] = &r;
  });
  for (size_t i = 0; i < rays.size(); ++i) {
    RaycastHit h;
    if (overflow) {
      if (!CastNearest(impl, rays[i], maxDistance, mask, q, h)) continue;
    } else {
      const Vec3 o = rays[i].origin, d = rays[i].direction.Normalized();
      if (d == Vec3{}) continue;
      const Vec3 inv{d.x != 0 ? 1.0f / d.x : 0.0f, d.y != 0 ? 1.0f / d.y : 0.0f, d.z != 0 ? 1.0f / d.z : 0.0f};
      PhysicsSystem::Impl::RayHitTemp best{nullptr, 0, {}};
      for (size_t k = 0; k < count; ++k) {
        ColliderRecord& r = *candidates[k];
        // The grid's own test, so each ray keeps exactly what its own walk would propose.
        if (!detail::ColliderGrid::SegmentMeets(o, d, inv, length, r.min, r.max)) continue;
        float t;
        Vec3 n;
        if (!detail::RayHitsShape(r.geom, o, d, length, t, n)) continue;
        const PhysicsSystem::Impl::RayHitTemp here{&r, t, n};
        if (!best.record || Before(here, best)) best = here;
      }
      if (!best.record) continue;
      FillHit(h, best, o, d);
    }
    if (accept(h)) {
      hit = h;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Leaves the records touching the probe in impl.overlapScratch, in creation order.
void Overlap(PhysicsSystem::Impl& impl, const detail::ShapeGeometry& probe, int mask, QueryTriggerInteraction q) {
  impl.overlapScratch.clear();
  impl.SyncForQuery();
  Vec3 mn, mx;
  probe.Bounds(mn, mx);
  const Vec3 widen{kOverlapSlop, kOverlapSlop, kOverlapSlop};
  mn -= widen;
  mx += widen;
  impl.grid.ForBox(mn, mx, [&](GridEntry* e) {
    auto& r = static_cast<ColliderRecord&>(*e);
    if (!impl.Accepts(r, mask, q)) return;
    if (detail::ShapesTouch(probe, r.geom, kOverlapSlop)) impl.overlapScratch.push_back(&r);
  });
  auto& v = impl.overlapScratch;
  std::sort(v.begin(), v.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->order < b->order; });
}
}  // namespace

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  return CastNearest(m, ray, maxDistance, layerMask, q, hit);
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
  if (maxHits == 1) return CastNearest(m, ray, maxDistance, layerMask, q, hits[0]) ? 1 : 0;
  Vec3 dir = Cast(m, ray, maxDistance, layerMask, q);
  int n = std::min(maxHits, static_cast<int>(m.rayScratch.size()));
  for (int i = 0; i < n; ++i) FillHit(hits[i], m.rayScratch[static_cast<size_t>(i)], ray.origin, dir);
  return n;
}

int PhysicsSystem::RaycastFirst(std::span<const Ray> rays, RaycastHit& hit,
                                const std::function<bool(const RaycastHit&)>& accept, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  for (size_t i = 0; i < rays.size(); i += kMaxShared) {
    const int k = CastFirst(m, rays.subspan(i, std::min(kMaxShared, rays.size() - i)), hit, accept, maxDistance,
                            layerMask, q);
    if (k >= 0) return static_cast<int>(i) + k;
  }
  return -1;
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

int PhysicsSystem::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int maxResults, int layerMask,
                                         QueryTriggerInteraction q) {
  if (!(radius >= 0)) return 0;
  Impl& m = *impl_;
  m.queriesHitTriggersFlag = queriesHitTriggers;
  m.autoSyncFlag = autoSyncTransforms;
  Overlap(m, detail::ShapeGeometry::Sphere(center, radius), layerMask, q);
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
  std::vector<Collider*> out;
  const Vec3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  if (!std::isfinite(half.x + half.y + half.z)) return out;
  // The box's axes come from the rotation: make it a unit one (a zero one turns nothing).
  const float len = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w);
  const Quat unit = len > 1e-6f && std::isfinite(len)
                        ? Quat{rotation.x / len, rotation.y / len, rotation.z / len, rotation.w / len}
                        : Quat::Identity();
  Overlap(m, detail::ShapeGeometry::Box(center, unit, half), layerMask, q);
  for (ColliderRecord* r : m.overlapScratch) out.push_back(r->collider);
  return out;
}

}  // namespace engine
