/*
 * Pushes the listed pieces of a broken door along x once, at Start, with a separate random force
 * for each.
 */
#include "battle/BrokenDoorController.h"

#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

namespace castra {

void BrokenDoorController::Start() {
  engine::Random& rng = world().random();
  for (auto& ref : rigidBodiesArray) {
    const float f = rng.Range(forceExplosionFrom, forceExplosionTo);
    if (engine::Rigidbody* body = ref.get()) body->AddForce({f, 0, 0}, engine::ForceMode::Force);
  }
}

}  // namespace castra
