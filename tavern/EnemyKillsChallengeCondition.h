#pragma once
// Kill enemies: the target is a multiple of a horde wave's size at the wave the mission was
// drawn at, whatever wave the player reaches while it runs.
#include "framework/LanternEventHandler.h"
#include "tavern/CountingChallengeCondition.h"

namespace castra {

class EnemyKillsChallengeCondition : public CountingChallengeCondition {
 public:
  EnemyKillsChallengeCondition() : CountingChallengeCondition(LanternEventHandler::onEnemyKill, 0) {}
  float multiplier = 5.0f;

 protected:
  void ComputeTarget() override;
};

}  // namespace castra
