/*
 * Counts dispatches of one game event towards a target and keeps the count in preferences. Init
 * sets the target, restores or clears the count and subscribes; ConditionCompleted unsubscribes.
 */
#include "tavern/CountingChallengeCondition.h"

#include "engine/Prefs.h"

namespace castra {

void CountingChallengeCondition::counter(int value) {
  counter_ = value;
  engine::Prefs::SetInt(SAVED_VALUE_KEY_INT, value);
}

void CountingChallengeCondition::Init(bool restartValue) {
  ComputeTarget();
  if (restartValue)
    counter(0);
  else
    counter_ = engine::Prefs::GetInt(SAVED_VALUE_KEY_INT, 0);
  // Init can run again on a mission that is already listening; a second callback would count each
  // event twice.
  if (!event_.HasCallback(this, &CountingChallengeCondition::OnEvent))
    event_.AddCallback(this, &CountingChallengeCondition::OnEvent);
  // A restored count may already have reached the target, so the test can't wait for the next
  // event.
  TryCompleteCondition();
}

void CountingChallengeCondition::OnEvent() {
  // The key is written before the test, so a crash right after still counts the event.
  counter(counter_ + 1);
  TryCompleteCondition();
}

void CountingChallengeCondition::ConditionCompleted() {
  event_.RemoveCallback(this, &CountingChallengeCondition::OnEvent, true);
}

bool CountingChallengeCondition::listening() const { return event_.HasCallback(const_cast<CountingChallengeCondition*>(this), &CountingChallengeCondition::OnEvent); }

std::string CountingChallengeCondition::GetDescriptionText() const {
  return DescribeLeft(static_cast<float>(valueNeeded - counter_), true);
}

}  // namespace castra
