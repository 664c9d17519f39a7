/*
 * Changes game speed by writing the engine's global time scale, and answers questions about it by
 * reading that scale back, so no separate state can disagree with it. The one value kept is the
 * scale saved by a freeze, which the unfreeze writes back.
 */
#include "interface/TimeController.h"

#include "engine/Time.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/WorldScreen.h"

namespace castra {

void TimeController::Awake() { LanternInjector::the().SetObject<TimeController>(this); }

bool TimeController::gameFrezed() const { return engine::Time::timeScale() == 0.0f; }
bool TimeController::gameRunning() const { return engine::Time::timeScale() != 0.0f; }
// The exact comparison works because SetFastSpeed and SetGameSpeed assign this same value instead
// of computing one.
bool TimeController::gameFastSpeed() const {
  return engine::Time::timeScale() == ConfigPrefsController::speedFast;
}
float TimeController::currentTimescale() const { return engine::Time::timeScale(); }

void TimeController::SetGameSpeed() {
  engine::Time::SetTimeScale(PlayerPrefsController::isFastForward && IsBattleRunning(currentWorldScreen)
                                 ? ConfigPrefsController::speedFast
                                 : ConfigPrefsController::speedNormal);
}

void TimeController::SetFastSpeed() { engine::Time::SetTimeScale(ConfigPrefsController::speedFast); }
void TimeController::SetNormalSpeed() { engine::Time::SetTimeScale(ConfigPrefsController::speedNormal); }

void TimeController::FreezeGame() {
  const float scale = engine::Time::timeScale();
  if (scale == 0.0f) return;  // already frozen: keep the first saved scale
  freezedTimescale = scale;
  engine::Time::SetTimeScale(0.0f);
}

void TimeController::UnfreezeGame() {
  // No freeze has saved a scale yet: restoring 0 would stop the game for good.
  if (freezedTimescale == 0.0f) return;
  // This overwrites any speed set since the freeze. The saved scale is not cleared, so a second
  // unfreeze writes it again.
  engine::Time::SetTimeScale(freezedTimescale);
}

}  // namespace castra
