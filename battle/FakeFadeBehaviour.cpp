/*
 * Looks the sprite up once in Start, then each frame computes the value from absolute game time,
 * so sprites with the same speed pulse in step.
 */
#include "battle/FakeFadeBehaviour.h"

#include <cmath>

#include "battle/BattleSprite.h"
#include "engine/World.h"

namespace castra {

void FakeFadeBehaviour::Start() { spriteRenderer = GetComponent<BattleSprite>(); }

void FakeFadeBehaviour::Update() {
  static const int kFadeTime = SceneMaterial::PropertyToID("_FadeTime");
  BattleSprite* s = spriteRenderer.get();
  SceneMaterial* m = s ? s->material(0) : nullptr;
  if (!m) return;
  const float t = static_cast<float>(world().time().time);
  m->SetFloat(kFadeTime, std::sin(t * velocityModifier) + 1.0f);
}

}  // namespace castra
