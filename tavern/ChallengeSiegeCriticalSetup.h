#pragma once
// Lights a siege engine's critical points: as many distinct points as its data asks (at
// most all of them), picked at random, each taking an equal share of the engine's health,
// rounded up to whole percent, so hitting them all always destroys it.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "tavern/ChallengeEnemyData.h"

namespace castra {

class ChallengeSiegeCriticalSetup : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> criticalPoints;
  std::shared_ptr<const ChallengeEnemyData> enemyData = std::make_shared<ChallengeEnemyData>();

  // The share each of `count` points takes: ceil(100 / count) / 100.
  static float ShareOf(int count);
  void Setup();
  void Start() override { Setup(); }
};

}  // namespace castra
