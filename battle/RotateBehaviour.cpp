/*
 * Turns the object a little at each fixed step: 90 degrees a second with a step of 0.02 seconds
 * gives 1.8 degrees.
 */
#include "battle/RotateBehaviour.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace castra {

void RotateBehaviour::FixedUpdate() {
  const float step = world().time().fixedDeltaTime;
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * engine::Quat::Euler(RotationAmount * step));
}

}  // namespace castra
