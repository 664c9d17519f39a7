/*
 * Turns every point off, then for each wanted point probes from a random index until it meets a
 * dark one. Lit points' arrow receivers share one damage multiplier.
 */
#include "tavern/ChallengeSiegeCriticalSetup.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "tavern/ChallengeArrowReciever.h"

namespace castra {

float ChallengeSiegeCriticalSetup::ShareOf(int count) {
  // For 3 points, 33.3 rounds up to 34, so each takes 0.34 and the three add up to 1.02.
  return count <= 0 ? 0.0f : std::ceil(100.0f / static_cast<float>(count)) / 100.0f;
}

void ChallengeSiegeCriticalSetup::Setup() {
  const int n = static_cast<int>(criticalPoints.size());
  // With no points the count is 0, so the loop's modulo by n never runs.
  const int count = std::clamp(enemyData->criticalPoints, 0, n);
  for (auto& p : criticalPoints)
    if (p) p->SetActive(false);
  for (int k = 0; k < count; ++k) {
    const int start = engine::Random::RangeInt(0, n);
    int i = start;
    do {
      if (criticalPoints[static_cast<size_t>(i)] && !criticalPoints[static_cast<size_t>(i)]->activeSelf()) break;
      i = (i + 1) % n;
    } while (i != start);
    engine::GameObject* point = criticalPoints[static_cast<size_t>(i)].get();
    // The probe ends on a null or lit point only after a full circle, when no dark one is left.
    if (!point || point->activeSelf()) break;
    point->SetActive(true);
    if (auto* r = point->GetComponent<ChallengeArrowReciever>()) r->hitDamageMultiplier = ShareOf(count);
  }
}

}  // namespace castra
