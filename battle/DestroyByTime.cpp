/*
 * Adds up frame time in `counter`, so the object goes on the first frame that reaches the limit.
 */
#include "battle/DestroyByTime.h"

#include "engine/World.h"

namespace castra {

void DestroyByTime::Update() {
  counter += world().time().deltaTime;
  if (destroyTime <= counter) engine::Destroy(gameObject());
}

}  // namespace castra
