#pragma once
// Kill a war elephant; drawn only a few waves before an elephant wave.
#include "state/ConfigPrefsController.h"
#include "framework/LanternEventHandler.h"
#include "state/PlayerPrefsController.h"
#include "tavern/CountingChallengeCondition.h"
#include "tavern/TavernController.h"

namespace castra {

class KillElephantChallengeCondition : public CountingChallengeCondition {
 public:
  KillElephantChallengeCondition() : CountingChallengeCondition(LanternEventHandler::onElephantKill, 1) {}
  int dailiesRequirement = 2;  // from the third day of a week
  int minWaveReq = 3;          // at most this many waves before the next elephant wave
  bool CheckCanBeSet() const override { const int every = ConfigPrefsController::waveElephantPerWave; if (every <= 0) return false; return TavernController::dailiesCompleted() >= dailiesRequirement && every - PlayerPrefsController::playerWave() % every <= minWaveReq; }
};

}  // namespace castra
