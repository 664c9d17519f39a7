#pragma once
#include "engine/Component.h"
#include "progression/AchievementsCheck.h"

namespace castra {

// Turns the player's progress into the platform's 19 achievements. It keeps no state:
// each check recomputes every condition from the player state and unlocks whatever holds
// (unlocking again is harmless, and a check while signed out simply misses).
class AchievementsController : public engine::Component, public AchievementsCheck {
 public:
  // Colony level 4, mercenaries, heroes and the four regions (0, 3 to 10).
  void CheckAchievementsMap();
  // Waves and unit technologies (1, 2, 11 to 18).
  void CheckAchievementsWave() override;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Unlock(int index);
};

}  // namespace castra
