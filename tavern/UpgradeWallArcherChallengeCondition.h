/*
 * Ties a counting challenge to the wall archer upgrade event and lets the player's archer level
 * decide whether it can be set.
 */
#pragma once
// Upgrade the wall archers, while their level is in range.
#include "framework/LanternEventHandler.h"
#include "state/PlayerPrefsController.h"
#include "tavern/CountingChallengeCondition.h"
#include "tavern/TavernController.h"

namespace castra {

class UpgradeWallArcherChallengeCondition : public CountingChallengeCondition {
 public:
  UpgradeWallArcherChallengeCondition() : CountingChallengeCondition(LanternEventHandler::onUpgradeWallArcher, 1) {}
  int minLvlReq = 5;
  int maxLvlReq = 50;
  // Both ends count: levels 5 and 50 pass, 4 and 51 fail.
  bool CheckCanBeSet() const override { return minLvlReq <= PlayerPrefsController::ArchersLvl && PlayerPrefsController::ArchersLvl <= maxLvlReq; }
};

}  // namespace castra
