#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/AnimationEventListener.h"

namespace castra {

class CohortSoldier;

// Sits on the figure that carries a soldier's animator and hands the strike and throw
// events of its animations to the soldier. It decides nothing itself.
class CohortSoldierAnimationActions : public engine::Component, public engine::AnimationEventListener {
 public:
  engine::Ref<CohortSoldier> cohortSoldierScript;

  void HitEnemyMeelee();
  void SpawnJavaline();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};

}  // namespace castra
