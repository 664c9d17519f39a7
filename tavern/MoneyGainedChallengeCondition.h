#pragma once
// Gain money: the increases of the player's money are summed (a float, under the float
// progress key) up to a multiple of a whole horde wave's pay at the drawn wave. Its text
// never uses the singular key.
#include "tavern/AbstractChallengeCondition.h"

namespace castra {

class MoneyGainedChallengeCondition : public AbstractChallengeCondition {
 public:
  ~MoneyGainedChallengeCondition() override { ConditionCompleted(); }

  float multiplier = 5.0f;
  float valueNeeded = 0;

  float moneyGained() const { return moneyGained_; }
  void moneyGained(float value);

  void Init(bool restartValue) override;
  bool CheckCondition() const override { return moneyGained_ >= valueNeeded; }
  float GetProgress() const override { return moneyGained_ / valueNeeded; }
  int GetValueNeeded() const override { return static_cast<int>(valueNeeded); }
  std::string GetDescriptionText() const override { return DescribeLeft(valueNeeded - moneyGained_, false); }
  bool CheckCanBeSet() const override { return true; }
  void ConditionCompleted() override;
  bool listening() const override;

  void OnMoneyGained(float gained);

 private:
  float moneyGained_ = 0;
};

}  // namespace castra
