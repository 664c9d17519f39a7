/*
 * Names the battle's physics layers and switches off the collision pairs the battle does not use,
 * once for each world.
 */
#include "battle/BattleLayers.h"

#include "engine/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"

namespace castra::layers {

void ConfigureBattleLayers(engine::World& world) {
  using engine::LayerMask;
  // Only a layer without a name is given one, so an existing name stays.
  if (LayerMask::LayerToName(kSoldiers).empty()) LayerMask::SetLayerName(kSoldiers, "Soldiers");
  if (LayerMask::LayerToName(kArrowReceivers).empty()) LayerMask::SetLayerName(kArrowReceivers, "ArrowReceivers");
  if (LayerMask::LayerToName(kProjectiles).empty()) LayerMask::SetLayerName(kProjectiles, "Projectiles");
  if (LayerMask::LayerToName(kFloor).empty()) LayerMask::SetLayerName(kFloor, "Floor");
  auto& physics = world.System<engine::PhysicsSystem>();
  // The loop below sets this very pair, which makes it the mark that the work is done.
  if (physics.GetIgnoreLayerCollision(kArrowReceivers, kSoldiers)) return;  // done for this world
  for (int other = 0; other < LayerMask::kMaxLayers; ++other) {
    // Receivers answer projectiles only.
    if (other != kProjectiles) physics.IgnoreLayerCollision(kArrowReceivers, other);
    if (other != kProjectiles) physics.IgnoreLayerCollision(kFloor, other);
    // These two layers ignore every layer, projectiles included.
    physics.IgnoreLayerCollision(LayerMask::kWarfare, other);
    physics.IgnoreLayerCollision(LayerMask::kCameraColliders, other);
  }
  physics.IgnoreLayerCollision(kProjectiles, kProjectiles);
  physics.IgnoreLayerCollision(kProjectiles, kSoldiers);
}

}  // namespace castra::layers
