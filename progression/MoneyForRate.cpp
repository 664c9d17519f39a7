#include "progression/MoneyForRate.h"

#include "engine/Prefs.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

int MoneyForRate::TryRestoreRateMoney() {
  if (engine::Prefs::GetInt(keys::kRatedGame, 0) != 1 || engine::Prefs::GetInt(keys::kRewardPending, 0) != 1) return 0;
  const int income = ConfigPrefsController::GetRateIncome(PlayerPrefsController::playerWave());
  engine::Prefs::SetInt(keys::kRewardPending, 0);
  PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + static_cast<float>(income));
  PlayerPrefsController::CheckpointSave();
  return income;
}

}  // namespace castra
