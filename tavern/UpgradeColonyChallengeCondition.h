#pragma once
// Upgrade colonies; not drawn once nearly every city is taken.
#include "framework/LanternEventHandler.h"
#include "state/PlayerPrefsController.h"
#include "tavern/CountingChallengeCondition.h"
#include "tavern/TavernController.h"

namespace castra {

class UpgradeColonyChallengeCondition : public CountingChallengeCondition {
 public:
  UpgradeColonyChallengeCondition() : CountingChallengeCondition(LanternEventHandler::onColonyUpgrade, 5) {}
  int maxCitiesPossible = 80;
  bool CheckCanBeSet() const override { return PlayerPrefsController::GetCitiesConqueredCount() < maxCitiesPossible; }
};

}  // namespace castra
