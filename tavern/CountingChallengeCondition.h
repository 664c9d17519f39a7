#pragma once
// The family's common member: +1 on each dispatch of one game event, an int counter under
// the int progress key, a fixed target. Members say which event, the target and when the
// mission may be drawn.
#include "framework/LanternSignal.h"
#include "tavern/AbstractChallengeCondition.h"

namespace castra {

class CountingChallengeCondition : public AbstractChallengeCondition {
 public:
  CountingChallengeCondition(LanternSignal& gameEvent, int target) : valueNeeded(target), event_(gameEvent) {}
  ~CountingChallengeCondition() override { ConditionCompleted(); }

  int valueNeeded;

  // The counter, stored at every write.
  int counter() const { return counter_; }
  void counter(int value);

  void Init(bool restartValue) override;
  bool CheckCondition() const override { return counter_ >= valueNeeded; }
  float GetProgress() const override { return static_cast<float>(counter_) / static_cast<float>(valueNeeded); }
  int GetValueNeeded() const override { return valueNeeded; }
  std::string GetDescriptionText() const override;
  bool CheckCanBeSet() const override { return true; }
  void ConditionCompleted() override;
  bool listening() const override;

  // The game event's listener.
  void OnEvent();

 protected:
  // Members whose target follows the game (the kills) compute it here, at every Init.
  virtual void ComputeTarget() {}

 private:
  LanternSignal& event_;
  int counter_ = 0;
};

}  // namespace castra
