/*
 * Gives static access to physics while holding no state of its own, so the same call can reach a
 * different system once the current world changes. The default arguments are filled in here and
 * passed on explicitly, which means the system receives a distance, mask and trigger setting with
 * every query. Raycasts and overlaps start from different default masks, so leaving the mask out
 * does not select the same layers in both.
 */
#pragma once
// Physics queries on the current world, for code that has no world at hand. Each call
// forwards to World::Current().System<PhysicsSystem>(); see PhysicsSystem for the rules.
#include <vector>

#include "engine/physics/PhysicsSystem.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = PhysicsSystem::kInfinity;
  static PhysicsSystem& system();

  static Vec3 gravity() { return system().gravity(); }
  static void SetGravity(Vec3 g) { system().SetGravity(g); }

  // The distance comes before the mask: an int mask given as the third argument converts silently
  // to maxDistance and leaves the default mask in force. The mask takes bits, not a layer index;
  // for kWarfare (8) pass 1 << 8 = 256, since a plain 8 selects layer 3.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().Raycast(ray, hit, maxDistance, layerMask, t);
  }
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, t);
  }
  // The caller owns the hits array, and maxHits must not exceed its length; both are forwarded
  // unchecked here.
  static int RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int maxHits, float maxDistance = kInfinity,
                             int layerMask = LayerMask::kDefaultRaycastLayers,
                             QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().RaycastNonAlloc(ray, hits, maxHits, maxDistance, layerMask, t);
  }
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = LayerMask::kDefaultRaycastLayers,
                                            QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().RaycastAll(ray, maxDistance, layerMask, t);
  }
  // Defaults to kAll, so unlike the raycasts it includes kIgnoreRaycast unless a mask leaves that
  // layer out.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = LayerMask::kAll,
                                              QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().OverlapSphere(center, radius, layerMask, t);
  }
  static int OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int maxResults,
                                   int layerMask = LayerMask::kAll,
                                   QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().OverlapSphereNonAlloc(center, radius, results, maxResults, layerMask, t);
  }
  static bool CheckSphere(Vec3 center, float radius, int layerMask = LayerMask::kAll,
                          QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().CheckSphere(center, radius, layerMask, t);
  }
  static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::Identity(),
                                           int layerMask = LayerMask::kAll,
                                           QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return system().OverlapBox(center, halfExtents, rotation, layerMask, t);
  }
  // The flag defaults to true, so undoing an earlier call takes an explicit false.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { system().IgnoreLayerCollision(a, b, ignore); }
  static void SyncTransforms() { system().SyncTransforms(); }
};

}  // namespace engine
