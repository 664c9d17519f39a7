#pragma once
// The first run's lesson before the real wave: the touch hints, then two target dummies
// (a plain one, then a shielded one) to shoot. When the second falls the lesson is
// remembered ("ChallengeTutorialDone"), and a second later the end message shows and the
// wave's spawner starts. A player who has done it starts the wave at once.
// The dummies never win the run: the run waits for three expiries until the spawner
// replaces the count.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"

namespace castra {

class ChallengeConfigurableSpawner;
class ChallengeGameManager;

class ChallengeTutorialController : public engine::Component {
 public:
  static constexpr const char* TARGET_DUMMY_SIMPLE_PATH = "Challenge/ChallengeEnemyTargetDummySimple";
  static constexpr const char* TARGET_DUMMY_SHIELD_PATH = "Challenge/ChallengeEnemyTargetDummyShield";
  static constexpr const char* CHALLENGE_TUTORIAL_DONE = "ChallengeTutorialDone";
  static constexpr int DUMMY_COUNT = 2;

  // The process-wide "tutorial over" notice (ended or skipped).
  static inline LanternSignal OnTutorialFinished{};

  engine::Ref<engine::GameObject> challengeSpawner;  // the spawner's object, inactive until the end
  bool showEndDialog = true;
  float spawnUnitDelay = 0.5f;
  float tutorialEndTime = 1;
  std::string tutorialEndDialogTextKey = "TAVERN/tutorial_end";
  engine::Ref<engine::GameObject> dummySpawnPoint;
  bool ran = false;  // the lesson was shown in this run

  static bool challengeTutorialDone();
  static void challengeTutorialDone(bool v);

  void StartDummyTutorial();
  void CreateTargetDummySimple();
  void CreateTargetDummyShield();
  void CheckTutorialEnd();
  void EndTutorial();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<ChallengeGameManager> manager_;
};

}  // namespace castra
