/*
 * Sets the frame rate and keeps the screen awake when the main scene's controller is created, and
 * registers that controller for others to find. Start then passes the static worldScreen through
 * ChangeScreen, so a screen chosen before the scene loaded is the one it opens with.
 */
#include "state/MainController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"

namespace castra {

const char* ToString(WorldScreen s) {
  switch (s) {
    case WorldScreen::Upgrade: return "Upgrade";
    case WorldScreen::UpgradeStarted: return "UpgradeStarted";
    case WorldScreen::Attack: return "Attack";
    case WorldScreen::AttackStarted: return "AttackStarted";
    case WorldScreen::Defend: return "Defend";
    case WorldScreen::DefendStarted: return "DefendStarted";
  }
  // Reached by a value that none of the cases names.
  return "?";
}

void MainController::Awake() {
  world().targetFrameRate = 30;
  world().screenNeverSleeps = true;
  LanternInjector::the().SetObject<MainController>(this);
}

void MainController::Start() { ChangeScreen(worldScreen, false); }

void MainController::OnDestroy() {
  // Another instance may hold the entry by now, and its registration must stay.
  if (LanternInjector::the().InjectInstance<MainController>() == this) LanternInjector::the().RemoveObject<MainController>();
}

void MainController::ChangeScreen(WorldScreen screenToLoad, bool isComingFromVictory) { worldScreen = screenToLoad; }

void MainController::LoadMap() { world().scenes().LoadScene("MapScene"); }

void MainController::SetWallLife() {}

void MainController::DestroyOffer() {
  // Either prompt may be absent, so each is tested and closed separately.
  if (engine::GameObject* o = offerObject.get()) engine::Destroy(o);
  if (engine::GameObject* r = rateObject.get()) engine::Destroy(r);
}

bool MainController::ShouldResetPlayerState(const std::string&, WorldScreen) { return false; }

}  // namespace castra
