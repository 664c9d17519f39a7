/*
 * Compares the player's progress with fixed conditions and passes the index of each one that holds
 * to the engine. Two entry points split the work: one reads cities, heroes and mercenaries, the
 * other the wave number and unit technologies. The object registers itself in the injector on
 * waking and withdraws on destruction.
 */
#include "map/AchievementsController.h"

#include <algorithm>

#include "framework/LanternInjector.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
// The region of a city 1..120 for achievements 7 to 10; -1 for the capital.
int Region(int city) {
  // The later regions join two number ranges each: city 104 lies in 100..108 and gives 1, city 60
  // gives 2.
  if (city >= 1 && city <= 33) return 0;
  if ((city >= 34 && city <= 55) || (city >= 100 && city <= 108)) return 1;
  if ((city >= 56 && city <= 77) || (city >= 109 && city <= 114)) return 2;
  if ((city >= 78 && city <= 99) || (city >= 115 && city <= 120)) return 3;
  return -1;
}
}  // namespace

void AchievementsController::Awake() {
  LanternInjector::the().SetObject<AchievementsController>(this);
  LanternInjector::the().SetObject<AchievementsCheck>(this);
}

// An entry is removed only while it still points here, so another instance that has taken the
// place stays registered.
void AchievementsController::OnDestroy() {
  if (LanternInjector::the().InjectInstance<AchievementsController>() == this)
    LanternInjector::the().RemoveObject<AchievementsController>();
  if (LanternInjector::the().InjectInstance<AchievementsCheck>() == static_cast<AchievementsCheck*>(this))
    LanternInjector::the().RemoveObject<AchievementsCheck>();
}

void AchievementsController::Unlock(int index) {
  // Through the engine to the game services, which ignore it while signed out.
  if (ILanternEngine* e = LanternInjector::the().InjectInstance<ILanternEngine>()) e->UnlockAchievement(index);
}

void AchievementsController::CheckAchievementsMap() {
  for (int c = 1; c < P::kCityCount; ++c)
    if (P::CitiesLevel[static_cast<size_t>(c)] >= 4) {
      Unlock(0);
      break;
    }
  const auto& heroes = P::heroeLvl;
  if (std::any_of(heroes.begin(), heroes.end(), [](int l) { return l > 0; })) Unlock(5);
  if (std::all_of(heroes.begin(), heroes.end(), [](int l) { return l > 0; })) Unlock(6);
  const auto& mercs = P::UnitsTechMercenary;
  if (std::any_of(mercs.begin(), mercs.end(), [](bool o) { return o; })) Unlock(3);
  if (std::all_of(mercs.begin(), mercs.end(), [](bool o) { return o; })) Unlock(4);
  // One unconquered city is enough to hold its region back: if city 104 is still open, open[1] is
  // set and achievement 8 is not unlocked.
  bool open[4] = {false, false, false, false};
  for (int c = 1; c < P::kCityCount; ++c)
    if (const int r = Region(c); r >= 0 && !P::CitiesConquered[static_cast<size_t>(c)]) open[r] = true;
  for (int r = 0; r < 4; ++r)
    if (!open[r]) Unlock(7 + r);
}

void AchievementsController::CheckAchievementsWave() {
  // The nesting unlocks the lower steps along with the highest one reached: wave 300 gives 1, 2,
  // 14 and 15, wave 20 gives only 2.
  const int w = P::playerWave();
  if (w >= 31) Unlock(1);
  if (w >= 11) {
    Unlock(2);
    if (w >= 100) {
      Unlock(14);
      if (w >= 250) {
        Unlock(15);
        if (w >= 500) {
          Unlock(16);
          if (w >= 750) {
            Unlock(17);
            if (w >= 1000) Unlock(18);
          }
        }
      }
    }
  }
  if (P::UnitsTechRanged[1] >= 3) Unlock(11);
  if (P::UnitsTechSpear[2] >= 3) Unlock(12);
  if (P::UnitsTechSpear[1] >= 3) Unlock(13);
}

}  // namespace castra
