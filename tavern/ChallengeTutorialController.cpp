/*
 * Runs the lesson as a chain of events rather than a per-frame check: StartDummyTutorial brings
 * the plain dummy, and the expiries the game manager reports lead CheckTutorialEnd to the next
 * step. Both the finished and the skipped lesson end in EndTutorial, which announces the end,
 * wakes the spawner's object and destroys its own.
 */
#include "tavern/ChallengeTutorialController.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "interface/UIGenericDialog.h"
#include "tavern/ChallengeGameManager.h"

namespace castra {

bool ChallengeTutorialController::challengeTutorialDone() {
  return engine::Prefs::GetInt(CHALLENGE_TUTORIAL_DONE, 0) == 1;
}
void ChallengeTutorialController::challengeTutorialDone(bool v) {
  engine::Prefs::SetInt(CHALLENGE_TUTORIAL_DONE, v ? 1 : 0);
}

void ChallengeTutorialController::Start() {
  if (challengeTutorialDone()) {
    // No end message for a lesson that was not given this time.
    showEndDialog = false;
    EndTutorial();
    return;
  }
  ran = true;
  manager_ = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  if (!manager_) return;
  // CheckTutorialEnd compares the count with exactly 1 and 2, so it has to begin at zero.
  manager_->SetExpiredDirect(0);
  manager_->waveTotalUnits = DUMMY_COUNT + 1;
  manager_->onUnitExpired.AddCallback(this, &ChallengeTutorialController::CheckTutorialEnd);
}

void ChallengeTutorialController::OnDestroy() {
  if (manager_) manager_->onUnitExpired.RemoveCallback(this, &ChallengeTutorialController::CheckTutorialEnd, true);
}

// ChallengeTutorialTouch calls this once its hints are over.
void ChallengeTutorialController::StartDummyTutorial() { ENGINE_INVOKE(CreateTargetDummySimple, spawnUnitDelay); }

void ChallengeTutorialController::CreateTargetDummySimple() {
  engine::Resources::Instantiate(TARGET_DUMMY_SIMPLE_PATH, dummySpawnPoint.get());
}

void ChallengeTutorialController::CreateTargetDummyShield() {
  engine::Resources::Instantiate(TARGET_DUMMY_SHIELD_PATH, dummySpawnPoint.get());
}

void ChallengeTutorialController::CheckTutorialEnd() {
  if (!manager_) return;
  const int expired = manager_->unitsExpired();
  if (expired == 1) {
    ENGINE_INVOKE(CreateTargetDummyShield, spawnUnitDelay);
  } else if (expired == 2) {
    // Stored before the end message: closing the game in that second still counts it done.
    challengeTutorialDone(true);
    // Further expiries must not schedule a second ending while this one waits.
    manager_->onUnitExpired.RemoveCallback(this, &ChallengeTutorialController::CheckTutorialEnd, true);
    ENGINE_INVOKE(EndTutorial, tutorialEndTime);
  }
}

void ChallengeTutorialController::EndTutorial() {
  // Goes out before the spawner wakes, so listeners such as the enemy counter are told first.
  OnTutorialFinished.Dispatch();
  if (showEndDialog) UIGenericDialog::CreateGenericDialogTimed(tutorialEndDialogTextKey, 3, 500, 100, true);
  if (challengeSpawner) challengeSpawner->SetActive(true);
  engine::Destroy(gameObject());
}

}  // namespace castra
