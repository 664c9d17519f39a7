/*
 * Hands the wall upgrade event to the counting base and lets the player's wall level decide
 * whether the challenge can be set.
 */
#pragma once
// Upgrade the wall, while its level is in range.
#include "framework/LanternEventHandler.h"
#include "state/PlayerPrefsController.h"
#include "tavern/CountingChallengeCondition.h"
#include "tavern/TavernController.h"

namespace castra {

class UpgradeWallChallengeCondition : public CountingChallengeCondition {
 public:
  UpgradeWallChallengeCondition() : CountingChallengeCondition(LanternEventHandler::onUpgradeWall, 2) {}
  int minLvlReq = 10;
  int maxLvlReq = 70;
  // Inclusive at both ends: 10 and 70 pass, 9 and 71 fail.
  bool CheckCanBeSet() const override { return minLvlReq <= PlayerPrefsController::WallLvl && PlayerPrefsController::WallLvl <= maxLvlReq; }
};

}  // namespace castra
