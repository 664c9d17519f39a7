/*
 * Closes a mission once its counter meets the target and words what is left of it.
 */
#include "tavern/AbstractChallengeCondition.h"

#include <cmath>

#include "engine/i18n/Localization.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "tavern/TavernController.h"

namespace castra {

void AbstractChallengeCondition::TryCompleteCondition() {
  if (!CheckCondition()) return;
  // The condition leaves its game event before listeners run, so an event they raise is not
  // counted again.
  ConditionCompleted();
  onCompleted.Dispatch();
  if (!tavernController) tavernController = LanternInjector::the().InjectInstance<TavernController>();
  // The mission state is the store's, so it is cleared with or without a controller.
  TavernController::challengeActive(0);
}

std::string AbstractChallengeCondition::DescribeLeft(float left, bool allowSingular) const {
  // Exactly 1 left takes the singular text; 0 or 2 takes the general one.
  const bool singular = allowSingular && left == 1.0f;
  const std::string& key = singular ? singularDescriptionKey : conditionDescriptionKey;
  return engine::Localization::Get(key, {LanternFormatter::FormatNumber(left, LanternFormatter::kWhole)});
}

}  // namespace castra
