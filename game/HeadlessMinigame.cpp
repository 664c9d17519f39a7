/*
 * Plays a run on a world it owns and copies the manager's final state into a report. Start has to
 * succeed first, since it creates the world that the stepping code uses. A caller may then use
 * Run, or call StepFrame itself between its own checks; once Finish has set `done_`, further steps
 * change nothing.
 */
#include "game/HeadlessMinigame.h"

#include <cstdio>

#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/ChallengeTutorialController.h"
#include "tavern/DailyMissionScene.h"

namespace castra {

std::string HeadlessMinigame::Report::ToJson() const {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"quest\":%d,\"outcome\":\"%s\",\"seconds\":%.3f,\"frames\":%lld,\"tutorial\":\"%s\","
                "\"arrows_fired\":%d,\"enemies_expired\":%d,\"enemies_total\":%d,\"lives_left\":%d}",
                quest, outcome.c_str(), seconds, frames, tutorial.c_str(), arrowsFired, enemiesExpired, enemiesTotal,
                livesLeft);
  return buf;
}

HeadlessMinigame::HeadlessMinigame(Options o) : options_(o) {}
HeadlessMinigame::~HeadlessMinigame() = default;

bool HeadlessMinigame::Start() {
  world_ = std::make_unique<engine::World>();
  // Seeded before the set-up and the scene load, so random draws made there on this world also
  // follow the seed.
  world_->random().Seed(options_.seed);
  SetUpGame(*world_);
  // Whether the lesson will run is known before the scene starts it.
  report_.tutorial = ChallengeTutorialController::challengeTutorialDone() ? "skipped" : "ran";
  report_.quest = ChallengeGameManager::QuestNumber();
  if (!world_->scenes().LoadScene(DailyMissionScene::kName)) return false;
  world_->Step(options_.frameTime);  // the scene is built at the end of this frame
  return LanternInjector::the().InjectInstance<ChallengeGameManager>() != nullptr;
}

bool HeadlessMinigame::StepFrame() {
  if (done_) return false;
  // The autoplayer acts before the step, so the frame about to run can respond to its input.
  if (options_.autoplay) autoplayer_.BeforeFrame();
  world_->Step(options_.frameTime);
  ++report_.frames;
  ChallengeGameManager* m = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  // A manager that has vanished also ends the run; otherwise the loop would go on to the time
  // bound.
  const bool over = !m || m->waveFinished;
  if (over || world_->time().time >= options_.maxSeconds) {
    Finish();
    return false;
  }
  return true;
}

void HeadlessMinigame::Finish() {
  done_ = true;
  ChallengeGameManager* m = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  report_.seconds = world_->time().time;
  // Without a manager the outcome stays "unfinished" and the counts stay zero. `won` is consulted
  // only after `waveFinished`, so a run cut off by the bound is never called a defeat.
  if (m) {
    report_.outcome = !m->waveFinished ? "unfinished" : (m->won ? "victory" : "defeat");
    report_.enemiesExpired = m->unitsExpired();
    report_.enemiesTotal = m->waveTotalUnits;
    report_.livesLeft = m->playerLives();
  }
  if (auto* archer = world_->FindObjectOfType<ChallengeArcherBehaviour>()) report_.arrowsFired = archer->arrowsFired;
}

const HeadlessMinigame::Report& HeadlessMinigame::Run() {
  while (StepFrame()) {
  }
  return report_;
}

}  // namespace castra
