// The desktop panel presses the same operations as the display's buttons.
#include "app/DesktopPlay.h"

#include <gtest/gtest.h>

#include "battle/BattleTags.h"
#include "battle/Touch_Battle.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "ui/UIController.h"
#include "engine/desktop/Marker.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/LanternEventHandler.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// Sets up a world with the game's scenes registered and the static game state put back to its
// starting values. That state lives outside the world, so what one test leaves in it would
// otherwise reach the next.
class DesktopPlayTest : public test::TestWorld {
 protected:
  DesktopPlayTest() {
    PlayerPrefsController::ResetToProcessStart();
    EnemyPrefsController::ResetToProcessStart();
    MainController::worldScreen = WorldScreen::Upgrade;
    RegisterGameScenes(world);
  }
  ~DesktopPlayTest() override {
    MainController::worldScreen = WorldScreen::Upgrade;
    // These events are static and outlive the world. A callback registered during a test would
    // still be called later, when the objects it refers to are gone.
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
  }
};

TEST_F(DesktopPlayTest, NextWaveButtonStartsAHomeWaveAndSoldiersGetMarkers) {
  world.CreateObject("DesktopPlay")->AddComponent<DesktopPlay>();
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  Run(3);
  auto* status = engine::ui::UI::FindByName<engine::ui::Text>("Status");
  ASSERT_NE(status, nullptr);
  EXPECT_NE(status->text.find("Wave 1"), std::string::npos);
  auto* next = engine::ui::UI::FindByName<engine::ui::Button>("ButtonNextWave");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(engine::ui::UI::Tap(next->gameObject()));
  Run(2);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
  RunSeconds(15);
  bool marked = false;
  // One marked cohort is enough, since the loop ORs its findings together. With no attacking
  // cohort on the field the flag stays false, so the check also proves that the wave has sent
  // someone.
  for (auto* go : world.FindGameObjectsWithTag(tags::kCohortAttack)) marked |= go->GetComponent<engine::Marker>() != nullptr;
  EXPECT_TRUE(marked);

  // A spawn button sends a cohort of the player's once the troop budget covers one.
  size_t before = world.FindGameObjectsWithTag(tags::kCohortDefence).size();
  auto* sword = engine::ui::UI::FindByName<engine::ui::Button>("ButtonSpawnSword");
  ASSERT_NE(sword, nullptr);
  EXPECT_TRUE(engine::ui::UI::Tap(sword->gameObject()));
  Run(3);
  // Asks only for more tagged objects than before the tap, so the test does not depend on how many
  // a single spawn adds.
  EXPECT_GT(world.FindGameObjectsWithTag(tags::kCohortDefence).size(), before);
}

TEST_F(DesktopPlayTest, SpeedButtonSwitchesTheRunningWaveBetweenNormalAndFastAndSavesTheChoice) {
  world.CreateObject("DesktopPlay")->AddComponent<DesktopPlay>();
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  Run(3);
  ASSERT_TRUE(engine::ui::UI::Tap(engine::ui::UI::FindByName<engine::ui::Button>("ButtonNextWave")->gameObject()));
  Run(2);
  // The speed button is tested on a running wave, so the test stops here if the first tap did not
  // start one.
  ASSERT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
  auto* speed = engine::ui::UI::FindByName<engine::ui::Button>("ButtonSpeed");
  ASSERT_NE(speed, nullptr);

  EXPECT_TRUE(engine::ui::UI::Tap(speed->gameObject()));
  // Read straight after the tap with no frame run in between, so the tap itself has to change the
  // time scale.
  EXPECT_FLOAT_EQ(world.time().timeScale, ConfigPrefsController::speedFast);
  // The fallback is the opposite of the expected value, here and after the second tap. A key that
  // was not saved therefore fails the check: with nothing stored this reads 0 where 1 is wanted.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsSpeedFast, 0), 1);
  EXPECT_TRUE(engine::ui::UI::Tap(speed->gameObject()));
  EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsSpeedFast, 1), 0);
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// A press on the battlefield's background drags the battle camera; one on a button does
// not, and neither does one while a shower or catapult is being aimed.
TEST_F(DesktopPlayTest, ABackgroundPressDragsTheBattleCamera) {
  world.CreateObject("DesktopPlay")->AddComponent<DesktopPlay>();
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  Run(3);
  auto* camera = LanternInjector::the().InjectInstance<Touch_Battle>();
  ASSERT_NE(camera, nullptr);
  engine::Input::InjectTouchDown(0, {960, 700});
  // An injected touch takes effect when a frame runs, so a step follows each one before the
  // camera's flag is read.
  Step();
  EXPECT_TRUE(camera->isTouchingBackground);
  engine::Input::InjectTouchUp(0, {960, 700});
  Step();
  EXPECT_FALSE(camera->isTouchingBackground);
  UIController::IsShootingPower = true;
  engine::Input::InjectTouchDown(0, {960, 700});
  Step();
  EXPECT_FALSE(camera->isTouchingBackground);
  // The flag is static and the fixture does not reset it, so the test has to clear it for those
  // that follow.
  UIController::IsShootingPower = false;
}

}  // namespace
}  // namespace castra
