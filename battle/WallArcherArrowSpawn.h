#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/AnimationEventListener.h"

namespace castra {

class WallArcher;

// Sits on the archer's figure and hands its shooting animation's event to the archer.
class WallArcherArrowSpawn : public engine::Component, public engine::AnimationEventListener {
 public:
  engine::Ref<WallArcher> wallArcherScript;

  void SpawnArrow();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};

}  // namespace castra
