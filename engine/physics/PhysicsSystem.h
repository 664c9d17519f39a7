#pragma once
// The physics of one world. Get it with world.System<PhysicsSystem>(); colliders and
// bodies join it by themselves. Motion is Bullet's (kept inside the .cpp files: nothing
// outside engine/ ever sees it); which colliders touch, and every query, is answered by
// exact shape tests over a grid of the ground plane. Each fixed step (phase 3, after
// FixedUpdate) it
//   1 places static and kinematic colliders where their transforms are (a collider whose
//     object and parents have not moved is not looked at again),
//   2 steps the bodies and writes dynamic bodies' poses back into their transforms,
//   3 finds which pairs of colliders touch and delivers the changes:
//      every Exit, then every Enter, then every Stay, each in order of the pair's key
//      (the creation order of its earlier collider, then of its later one); for one pair
//      the earlier collider's objects hear first.
// A pair touches when its shapes overlap or lie within a hair of each other (triggers
// 1e-4, solids 0.01, the gap the solver leaves at rest). A solid pair's Enter carries the
// contact points of the moment it began.
// Pairs that never report: two colliders on one object or on one body; two solids of
// which neither has a dynamic body; layers set to ignore each other. A trigger needs no
// body: a trigger moved by its transform meets static colliders too.
//
// Ending a contact: disabling a collider (or its object, or making it a trigger or solid),
// removing it, removing its body or destroying its object ends its pairs at once. The
// Exit for such a pair goes out at the next step's delivery, to both sides that still
// exist; a collider that was freed in between is never named, so its partners hear no
// Exit for it (they can never be handed a freed collider). Enabling a collider again
// reports what it overlaps as new Enters.
//
// Queries see enabled colliders as of the last sync: every step syncs, and the first
// query of each frame syncs transforms moved since (SyncTransforms() forces it).
// Hits are sorted by distance, ties by creation order; a ray that starts inside a
// collider does not hit that collider.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/WorldSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public WorldSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays longer than this are cut to it (the battlefield is a few hundred units wide).
  static constexpr float kMaxRayLength = 100000.0f;

  PhysicsSystem();
  ~PhysicsSystem() override;

  Vec3 gravity() const;
  void SetGravity(Vec3 g);
  // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
  bool queriesHitTriggers = true;
  // Sync transforms before every query, not only before the first one of a frame.
  bool autoSyncTransforms = false;

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void SyncTransforms();

  // Nearest hit within maxDistance on the mask's layers.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Casts the rays in order, each as Raycast would alone, and stops at the first whose
  // nearest hit `accept` takes: returns its index, with that hit in `hit`, or -1 when none
  // does. The rays share one search over the box around them all, which suits a few short
  // rays lying close together; `accept` must leave the physics world as it is.
  int RaycastFirst(std::span<const Ray> rays, RaycastHit& hit, const std::function<bool(const RaycastHit&)>& accept,
                   float maxDistance, int layerMask = LayerMask::kDefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest min(count, maxHits) hits into `hits`, nearest first; returns how many.
  // Never allocates once warm.
  int RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int maxHits, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     int layerMask = LayerMask::kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders overlapping the sphere or box, in creation order.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = LayerMask::kAll,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  int OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int maxResults,
                            int layerMask = LayerMask::kAll,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool CheckSphere(Vec3 center, float radius, int layerMask = LayerMask::kAll,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::Identity(),
                                    int layerMask = LayerMask::kAll,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Facts for tests and benchmarks.
  int colliderCount() const;     // enabled colliders in the simulation
  int bodyCount() const;         // active bodies
  int walkerCount() const;       // of them, upright walkers the layer stepped itself last step
  int touchingPairCount() const;  // pairs in contact after the last step
  long long stepCount() const;

  // WorldSystem
  void OnFixedStep(float dt) override;
  void OnObjectDestroyed(ObjectId id) override;
  void OnSceneUnloaded() override;

  struct Impl;  // Bullet and the grid live in there (PhysicsSystemImpl.h, engine/physics only)

 private:
  friend class Collider;
  friend class Rigidbody;
  void Add(Collider* c);
  void SetActive(Collider* c, bool active);
  void Changed(Collider* c);  // shape, trigger flag or surface changed
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void SetActive(Rigidbody* b, bool active);
  void Changed(Rigidbody* b);
  void Remove(Rigidbody* b);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
