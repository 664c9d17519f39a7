#include "ui/UIController.h"

#include "battle/ArrowVoltBehaviour.h"
#include "battle/BouldersShower.h"
#include "battle/CatapultController.h"
#include "battle/DefenceFixture.h"
#include "battle/TowerController.h"
#include "battle/WallGeneral.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace castra::test {
namespace {

using engine::Vec3;

// A home wave on a wall of level 80: towers and both catapults stand.
class UIControllerTest : public DefenceFixture {
 protected:
  void SetUp() override {
    DefenceFixture::SetUp();
    MainController::worldScreen = WorldScreen::Upgrade;
    PlayerPrefsController::WallLvl = 80;
    builder()->SetInitialStructure(false);
    MainController::worldScreen = WorldScreen::UpgradeStarted;
    Step();
  }
  int Bolts() { return static_cast<int>(world.FindObjectsOfType<ArrowVoltBehaviour>().size()); }
  bool TowerButtonLive() { return ui()->buttonDefenceTower->interactable(); }
  engine::Color TowerColour() { return ui()->buttonTowerImage->color; }
  CatapultController* Catapult(int i) { return builder()->catapultsController()[static_cast<size_t>(i)]; }
};

TEST_F(UIControllerTest, AVolleyWithoutTargetsFiresNothingButRestartsTheReload) {
  ASSERT_NE(builder()->towersController()[0], nullptr);
  builder()->towerTimeReloadCounter = 100;
  ui()->ButtonPressShootTower();
  EXPECT_EQ(Bolts(), 0);
  EXPECT_FLOAT_EQ(builder()->towerTimeReloadCounter, 0.0f);
  EXPECT_FALSE(TowerButtonLive());
  EXPECT_EQ(TowerColour().g, 0.25f);  // red
}

// The reload counts without a cap; the button is live only while it is full and some
// tower has a target, and every tower with a target fires once.
TEST_F(UIControllerTest, TheTowerButtonIsLiveWhenReloadedAndATowerHasATarget) {
  builder()->towerTimeReloadCounter = builder()->towerTimeReload;
  RunSeconds(1);
  EXPECT_GT(builder()->towerTimeReloadCounter, builder()->towerTimeReload);  // uncapped
  EXPECT_FALSE(TowerButtonLive());  // nobody to shoot at
  EnemyAt({20, 0, 0});
  RunSeconds(0.6f);
  EXPECT_TRUE(TowerButtonLive());
  EXPECT_EQ(TowerColour(), (engine::Color{1, 1, 1, 1}));
  int withTarget = 0;
  for (TowerController* t : builder()->towersController()) withTarget += t && t->TargetObject();
  ui()->buttonDefenceTower->Press();
  EXPECT_EQ(Bolts(), withTarget);
  EXPECT_GT(builder()->wallGeneral()->ordersGiven(), 0);
  EXPECT_FALSE(TowerButtonLive());
}

// During an invasion the enemy city's towers fire by themselves whenever they are ready.
TEST_F(UIControllerTest, OnTheInvasionTheEnemysTowersFireByThemselves) {
  EnemyAt({20, 0, 0});
  RunSeconds(0.6f);
  MainController::worldScreen = WorldScreen::AttackStarted;
  builder()->towerTimeReloadCounter = builder()->towerTimeReload;
  Step();
  EXPECT_GT(Bolts(), 0);
  EXPECT_LT(builder()->towerTimeReloadCounter, 1.0f);
}

// The invaded city's catapult throws at a living soldier of the player short of x 68, and
// without one waits, loaded and ready, asking again every frame.
TEST_F(UIControllerTest, TheEnemysCatapultWaitsForASoldierInReach) {
  CatapultController* c = Catapult(0);
  ASSERT_NE(c, nullptr);
  CohortSoldier* s = OneFriend();
  s->SetEnabled(false);
  Place(s, {80, 0, 0});
  MainController::worldScreen = WorldScreen::AttackStarted;
  c->TimeReloadCounter = c->TimeReload;
  Run(3);
  EXPECT_TRUE(c->ready());
  EXPECT_EQ(c->armState(), CatapultController::ArmState::Resting);
  Place(s, {60, 0, 0});
  Step();
  EXPECT_FALSE(c->ready());
  EXPECT_EQ(c->armState(), CatapultController::ArmState::Throwing);
  EXPECT_EQ(c->targetPosition, s->transform().position());
}

TEST_F(UIControllerTest, CatapultAimingDeliversToTheChosenCatapultOrCancels) {
  CatapultController* c = Catapult(1);
  ASSERT_NE(c, nullptr);
  c->TimeReloadCounter = c->TimeReload;
  Step();
  ASSERT_TRUE(ui()->buttonCatapult[1]->interactable());
  ui()->buttonCatapult[1]->Press();
  EXPECT_TRUE(UIController::IsShootingCatapult);
  EXPECT_EQ(UIController::CatapultIndex, 1);
  EXPECT_TRUE(ui()->warfareZoneObject->activeSelf());
  Step();
  EXPECT_FALSE(ui()->canvasDefence->activeSelf());
  ui()->FinishedCatapultShoot(true, {});
  EXPECT_TRUE(c->ready());  // cancelled: still loaded
  EXPECT_FALSE(UIController::IsShootingCatapult);
  ui()->ButtonPressShootCatapult(1);
  ui()->FinishedCatapultShoot(false, {12, 0.05f, 0});
  EXPECT_EQ(c->targetPosition, (Vec3{12, 0.05f, 0}));
  EXPECT_FALSE(ui()->warfareZoneObject->activeSelf());
  Step();
  EXPECT_TRUE(ui()->canvasDefence->activeSelf());
}

TEST_F(UIControllerTest, PowerButtonsFollowTheirChargeAndStartTheirPower) {
  PlayerPrefsController::GeneralTechPowers_WarCry = 1;
  PlayerPrefsController::GeneralTechPowers_ArchersShower = 0;
  main()->timeReloadPowerCounter[0] = main()->timeReloadPower[0];
  Step();
  EXPECT_TRUE(ui()->buttonDefencePower[0]->interactable());
  EXPECT_FALSE(ui()->buttonDefencePower[2]->interactable());  // not bought
  ui()->buttonDefencePower[0]->Press();
  EXPECT_TRUE(UpgradesController::isWarcryActive);
  EXPECT_FALSE(UIController::IsShootingPower);  // no aiming for the war cry
  Step();
  EXPECT_FALSE(ui()->buttonDefencePower[0]->interactable());
  // A shower aims first; a cancelled aim launches nothing.
  ui()->ButtonPressPower(2);
  EXPECT_TRUE(UIController::IsShootingPower);
  EXPECT_EQ(UIController::PowerIndex, 1);
  ui()->FinishedPowerShoot(true, {});
  EXPECT_FALSE(builder()->lastShower());
  ui()->ButtonPressPower(1);
  ui()->FinishedPowerShoot(false, {20, 0.05f, 0});
  ASSERT_TRUE(builder()->lastShower());
  EXPECT_NE(builder()->lastShower()->GetComponent<BouldersShower>(), nullptr);
}

}  // namespace
}  // namespace castra::test
