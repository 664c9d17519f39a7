// The desktop's battlefield: every figure of a running wave gets a marker that says what
// it is and on which side, seen through the camera of the side the player plays.
#include "app/BattlefieldView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "battle/BattleTags.h"
#include "battle/CohortSoldier.h"
#include "battle/GateController.h"
#include "battle/Touch_Battle.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBattle.h"
#include "ui/UIController.h"
#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "engine/desktop/Marker.h"
#include "engine/ui/EventSystem.h"
#include "framework/LanternEventHandler.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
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

// The window the desktop opens by default.
constexpr float kWidth = 1280, kHeight = 720;

bool IsFigure(const std::string& sprite) { return sprite.rfind("Soldier/", 0) == 0 || sprite.rfind("Projectile/", 0) == 0; }

// The scenery's markers the desktop draws now (figures aside), by sprite, each with whether
// its box, seen through the drawing camera, lies wholly inside the window.
std::multimap<std::string, bool> Scenery(engine::World& world) {
  engine::Camera* cam = nullptr;
  for (auto* d : world.FindObjectsOfType<engine::DrawCamera>()) cam = d->GetComponent<engine::Camera>();
  std::multimap<std::string, bool> out;
  if (!cam) return out;
  for (auto* m : world.FindObjectsOfType<engine::Marker>()) {
    if (IsFigure(m->sprite) || !m->gameObject()->activeInHierarchy()) continue;
    const auto box = engine::MarkerBox(*m, *cam, kHeight);
    out.emplace(m->sprite, box && box->x >= 0 && box->y >= 0 && box->x + box->width <= kWidth &&
                               box->y + box->height <= kHeight);
  }
  return out;
}

// Every wanted piece is there, and inside the window; with `all`, every other piece too.
void ExpectInWindow(const std::multimap<std::string, bool>& seen, const std::set<std::string>& wanted,
                    const std::string& where, bool all) {
  for (const std::string& sprite : wanted) EXPECT_TRUE(seen.count(sprite)) << where << ": no " << sprite;
  for (const auto& [sprite, inside] : seen) {
    if (all || wanted.count(sprite)) {
      EXPECT_TRUE(inside) << where << ": " << sprite << " is off the window";
    }
  }
}

// The home city as a new player and as a veteran finds it, in the default window: every
// piece of its scenery is drawn inside it.
TEST_F(BattlefieldViewTest, TheHomeCitysSceneryIsInTheWindow) {
  for (bool veteran : {false, true}) {
    engine::Prefs::UseMemoryStore();
    HeadlessBattle::ResetProcessState();
    if (veteran) {
      HeadlessBattle::WriteVeteranStore();
      engine::Prefs::SetInt(PlayerPrefsController::bankLevelKey, 3);
    }
    engine::ui::EventSystem::Of(world).screenSize = {kWidth, kHeight};
    auto* view = world.CreateObject("View")->AddComponent<BattlefieldView>();
    view->gameObject()->SetDontDestroyOnLoad(true);
    ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
    Run(3);
    view->Refresh();
    std::set<std::string> wanted{"Gate", "Wall", "General", "Building/TavernHouse"};
    if (veteran)
      wanted.insert({"Tower", "Catapult", "WallArcher", "Building/Bank", "Building/Tavern"});
    const auto seen = Scenery(world);
    ExpectInWindow(seen, wanted, veteran ? "veteran" : "new player", true);
    // The tavern's icon over the roof draws itself: no marker doubles it.
    EXPECT_EQ(seen.count("Building/Tavern/Icon"), 0u);
    engine::DestroyImmediate(view->gameObject());
  }
}

// A home wave, a colony's defence and an invasion fought until the gate takes its first
// blow: the gate is on screen then, without the player dragging, and so is the rest of
// the defence on the wall.
TEST_F(BattlefieldViewTest, TheGateIsOnScreenWhenTheFirstBlowFalls) {
  struct Case {
    const char* name;
    HeadlessBattle::Options options;
    bool veteran;  // an army that reaches the enemy's gate
    std::set<std::string> wanted;
  };
  const Case cases[] = {
      {"home wave", {.wave = 5}, false, {"Gate", "Wall", "General"}},
      {"colony defence", {.wave = 0, .city = 2, .defendColony = true}, false, {"Gate", "Wall", "General"}},
      {"invasion",
       {.wave = 0, .autoplay = true, .city = 2},
       true,
       {"Gate", "Wall", "General", "Tower", "WallArcher/Enemy"}},
      // The latest city of a campaign, with towers and a catapult, once its opening pan is
      // over (that army falls before it reaches the gate).
      {"late invasion", {.wave = 0, .autoplay = true, .city = -1}, true, {"Gate", "Wall", "Tower", "Catapult"}},
  };
  for (const Case& k : cases) {
    engine::Prefs::UseMemoryStore();
    HeadlessBattle::ResetProcessState();
    if (k.veteran) HeadlessBattle::WriteVeteranStore();
    // The invading veteran pays his whole army.
    if (k.veteran && k.options.city > 0) engine::Prefs::SetFloat(keys::kPlayerMoney, 1e6f);
    HeadlessBattle::Options options = k.options;
    if (options.city < 0) options.city = HeadlessBattle::WriteLateEmpire();
    engine::ui::EventSystem::Of(world).screenSize = {kWidth, kHeight};
    auto* view = world.CreateObject("View")->AddComponent<BattlefieldView>();
    view->gameObject()->SetDontDestroyOnLoad(true);
    HeadlessBattle battle(options);
    ASSERT_TRUE(battle.Start()) << k.name;
    const bool late = k.options.city < 0;
    bool hit = false;
    for (int frame = 0; frame < 30 * 240 && !hit && battle.StepFrame(); ++frame)
      hit = late ? frame == 30 * 6 : battle.main() && battle.main()->gateLifeActual < battle.main()->gateLife;
    ASSERT_TRUE(hit) << k.name << " " << battle.report().ToJson();
    view->Refresh();
    ExpectInWindow(Scenery(world), k.wanted, k.name, false);
    engine::DestroyImmediate(view->gameObject());
  }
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
