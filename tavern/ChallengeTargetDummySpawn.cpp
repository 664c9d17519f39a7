/*
 * Switches the colliders' objects off, fades the sprite in from colorOff, and switches them on
 * again when the fade completes or, without a sprite, when a timer of equal length runs out.
 */
#include "tavern/ChallengeTargetDummySpawn.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace castra {

void ChallengeTargetDummySpawn::Start() {
  for (auto& c : colliders)
    if (c) c->gameObject()->SetActive(false);
  if (sprite) {
    originalColor = sprite->color;
    sprite->color = colorOff;
    engine::Tween::Color(sprite.get(), originalColor, spawnTime).SetOnComplete([this] { SpawnCompleted(); });
  } else {
    ENGINE_INVOKE(SpawnCompleted, spawnTime);
  }
}

void ChallengeTargetDummySpawn::SpawnCompleted() {
  for (auto& c : colliders)
    if (c) c->gameObject()->SetActive(true);
  // Removes only this component; the dummy stays.
  engine::Destroy(this);
}

}  // namespace castra
