/*
 * Counts down its lifetime and destroys its game object at zero.
 */
#include "battle/ArrowsShower.h"

#include "engine/World.h"

namespace castra {

void ArrowsShower::Update() {
  timeToDestroy -= world().time().deltaTime;
  if (timeToDestroy <= 0) engine::Destroy(gameObject());
}

}  // namespace castra
