/*
 * Hands the wave won event to the counting base, with no condition on the player's level or
 * progress for it to be set.
 */
#pragma once
// Win home waves.
#include "framework/LanternEventHandler.h"
#include "state/PlayerPrefsController.h"
#include "tavern/CountingChallengeCondition.h"
#include "tavern/TavernController.h"

namespace castra {

class WinWaveChallengeCondition : public CountingChallengeCondition {
 public:
  WinWaveChallengeCondition() : CountingChallengeCondition(LanternEventHandler::onWaveWon, 5) {}

  bool CheckCanBeSet() const override { return true; }
};

}  // namespace castra
