// The desktop's battlefield: every figure of a running wave gets a marker that says what
// it is and on which side, seen through the camera of the side the player plays.
#include "app/BattlefieldView.h"

#include <gtest/gtest.h>

#include <map>

#include "battle/BattleTags.h"
#include "battle/CohortSoldier.h"
#include "battle/GateController.h"
#include "battle/Touch_Battle.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBattle.h"
#include "ui/UIController.h"
#include "engine/Camera.h"
#include "engine/desktop/Marker.h"
#include "framework/LanternEventHandler.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class BattlefieldViewTest : public test::TestWorld {
 protected:
  BattlefieldViewTest() {
    PlayerPrefsController::ResetToProcessStart();
    EnemyPrefsController::ResetToProcessStart();
    MainController::worldScreen = WorldScreen::Upgrade;
    RegisterGameScenes(world);
  }
  ~BattlefieldViewTest() override {
    MainController::worldScreen = WorldScreen::Upgrade;
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
  }
};

TEST_F(BattlefieldViewTest, AHomeWaveShowsTheGateAndBothSidesSoldiersThroughTheDefenceCamera) {
  world.CreateObject("View")->AddComponent<BattlefieldView>()->gameObject()->SetDontDestroyOnLoad(true);
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  Run(3);
  ASSERT_TRUE(StartNextHomeWave());
  RunSeconds(20);

  std::map<std::string, int> seen;
  for (auto* m : world.FindObjectsOfType<engine::Marker>()) ++seen[m->sprite];
  EXPECT_EQ(seen["Gate"], 1);
  int enemies = 0;
  for (auto& [sprite, n] : seen) enemies += sprite.rfind("Soldier/Enemy/", 0) == 0 ? n : 0;
  EXPECT_GT(enemies, 0);

  auto* gate = world.FindObjectsOfType<GateController>().front()->GetComponent<engine::Marker>();
  EXPECT_FLOAT_EQ(gate->bar, 1.0f);
  for (auto* s : world.FindObjectsOfType<CohortSoldier>()) {
    auto* m = s->GetComponent<engine::Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sprite.rfind(s->IsPlayerSide() ? "Soldier/Roman/" : "Soldier/Enemy/", 0), 0u) << m->sprite;
  }
  // Drawn through the home camera, which looks at the field.
  auto cams = world.FindObjectsOfType<engine::DrawCamera>();
  ASSERT_EQ(cams.size(), 1u);
  EXPECT_EQ(cams[0]->gameObject()->tag(), tags::kCameraDefence);
  auto* cam = cams[0]->GetComponent<engine::Camera>();
  engine::Vec3 v = cam->WorldToViewportPoint(gate->transform().position());
  EXPECT_GT(v.z, 0);
  EXPECT_TRUE(v.y > 0 && v.y < 1) << v.y;
}

// A press on the battlefield's background drags the battle camera; one on a button does
// not, and neither does one while a shower or catapult is being aimed.
TEST_F(BattlefieldViewTest, ABackgroundPressDragsTheBattleCamera) {
  HeadlessBattle::WriteVeteranStore();  // past the tutorial: no tour window over the field
  world.CreateObject("View")->AddComponent<BattlefieldView>()->gameObject()->SetDontDestroyOnLoad(true);
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  Run(3);
  auto* camera = LanternInjector::the().InjectInstance<Touch_Battle>();
  ASSERT_NE(camera, nullptr);
  engine::Input::InjectTouchDown(0, {960, 700});
  Step();
  EXPECT_TRUE(camera->isTouchingBackground);
  engine::Input::InjectTouchUp(0, {960, 700});
  Step();
  EXPECT_FALSE(camera->isTouchingBackground);
  UIController::IsShootingPower = true;
  engine::Input::InjectTouchDown(0, {960, 700});
  Step();
  EXPECT_FALSE(camera->isTouchingBackground);
  UIController::IsShootingPower = false;
}

}  // namespace
}  // namespace castra
