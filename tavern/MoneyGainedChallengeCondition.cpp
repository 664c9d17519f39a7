/*
 * Sums the player's money gains until they reach a multiple of one horde wave's pay. Init restores
 * or clears the sum, works out the target and subscribes to onMoneyGained. Each gain is stored
 * before the completion test, and ConditionCompleted unsubscribes.
 */
#include "tavern/MoneyGainedChallengeCondition.h"

#include "engine/Prefs.h"
#include "framework/LanternEventHandler.h"
#include "state/ConfigPrefsController.h"
#include "tavern/TavernController.h"

namespace castra {

void MoneyGainedChallengeCondition::moneyGained(float value) {
  moneyGained_ = value;
  engine::Prefs::SetFloat(SAVED_VALUE_KEY, value);
}

void MoneyGainedChallengeCondition::Init(bool restartValue) {
  if (restartValue)
    moneyGained(0);
  else
    moneyGained_ = engine::Prefs::GetFloat(SAVED_VALUE_KEY, 0);
  const int wave = TavernController::currentChallengeWave();
  const int horde = ConfigPrefsController::GetUnitsBarbarianAmount(wave, 0);
  // The wave's income is cut to a whole number before it is multiplied: an income of 12.9 times 5
  // gives 60, not 64.5.
  valueNeeded = multiplier * static_cast<float>(static_cast<int>(ConfigPrefsController::GetWaveBarbarianIncomeMoney(wave, horde)));
  auto& signal = LanternEventHandler::onMoneyGained;
  // Keeps a repeated Init from adding each gain twice.
  if (!signal.HasCallback(this, &MoneyGainedChallengeCondition::OnMoneyGained))
    signal.AddCallback(this, &MoneyGainedChallengeCondition::OnMoneyGained);
  // Comes after the target is set; tested earlier, the sum would be measured against a stale value
  // or zero.
  TryCompleteCondition();
}

void MoneyGainedChallengeCondition::OnMoneyGained(float gained) {
  moneyGained(moneyGained_ + gained);
  TryCompleteCondition();
}

void MoneyGainedChallengeCondition::ConditionCompleted() {
  LanternEventHandler::onMoneyGained.RemoveCallback(this, &MoneyGainedChallengeCondition::OnMoneyGained, true);
}

bool MoneyGainedChallengeCondition::listening() const {
  return LanternEventHandler::onMoneyGained.HasCallback(const_cast<MoneyGainedChallengeCondition*>(this),
                                                        &MoneyGainedChallengeCondition::OnMoneyGained);
}

}  // namespace castra
