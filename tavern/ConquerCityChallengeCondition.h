#pragma once
// Conquer a city; drawn only while the empire is of middling size.
#include "framework/LanternEventHandler.h"
#include "state/PlayerPrefsController.h"
#include "tavern/CountingChallengeCondition.h"
#include "tavern/TavernController.h"

namespace castra {

class ConquerCityChallengeCondition : public CountingChallengeCondition {
 public:
  ConquerCityChallengeCondition() : CountingChallengeCondition(LanternEventHandler::onConquerCity, 1) {}
  int minCitiesConqueredReq = 5;  // conquered cities, the home city counted
  int maxCitiesConqueredReq = 35;
  bool CheckCanBeSet() const override { const int n = PlayerPrefsController::GetCitiesConqueredCount(); return minCitiesConqueredReq <= n && n <= maxCitiesConqueredReq; }
};

}  // namespace castra
