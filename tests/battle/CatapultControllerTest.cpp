#include "battle/CatapultController.h"

#include "DefenceFixture.h"
#include "battle/ArrowBoulderBehaviour.h"
#include "battle/CardPowers.h"

namespace castra::test {
namespace {

using engine::Vec3;

class CatapultControllerTest : public DefenceFixture {
 protected:
  CatapultController* Catapult(CatapultAmmoType ammo, Vec3 at = {-7, 0, 0}) {
    auto* c = Make<CatapultController>("Catapults/Catapult_0", at);
    c->catapultSelected = ammo;
    c->SetInitialStatus();
    return c;
  }
  std::vector<ArrowBoulderBehaviour*> Boulders() { return world.FindObjectsOfType<ArrowBoulderBehaviour>(); }
};

TEST(CatapultRules, ReloadDecorationsAndFlight) {
  PlayerPrefsController::CatapultLvl = 1;
  EnemyPrefsController::CatapultLvl = 100;
  EXPECT_NEAR(5.0f / CatapultController::ReloadRate(WorldScreen::UpgradeStarted), 19.8f, 0.01f);
  EXPECT_NEAR(5.0f / CatapultController::ReloadRate(WorldScreen::AttackStarted), 10.0f, 0.01f);  // the invaded city's
  EXPECT_NEAR(5.0f / CatapultController::ReloadRate(WorldScreen::DefendStarted), 19.8f, 0.01f);
  for (auto [level, shown] : {std::pair{10, 0}, std::pair{11, 1}, std::pair{26, 2}, std::pair{51, 3}, std::pair{76, 4}}) {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += CatapultController::DecorationShown(i, level);
    EXPECT_EQ(n, shown) << level;
  }
  EXPECT_FLOAT_EQ(CatapultController::FlightTime(20), 0.7f);
  PlayerPrefsController::CatapultAmmoBigLvl = 10;
  EXPECT_FLOAT_EQ(CatapultController::BoulderDamage(CatapultAmmoType::Big, WorldScreen::UpgradeStarted), 7.65f);
  EnemyPrefsController::CatapultAmmoSmallLvl = 0;
  CardPowers::Power_Defence_DamageCatapult = 1.75f;  // a silver catapult card, on every screen
  EXPECT_FLOAT_EQ(CatapultController::BoulderDamage(CatapultAmmoType::Big, WorldScreen::UpgradeStarted), 7.65f * 1.75f);
  EXPECT_FLOAT_EQ(CatapultController::BoulderDamage(CatapultAmmoType::Small, WorldScreen::AttackStarted), 1.2f * 1.75f);
  CardPowers::Power_Defence_DamageCatapult = 1;
  PlayerPrefsController::CatapultLvl = 0;
  EnemyPrefsController::CatapultLvl = 0;
  PlayerPrefsController::CatapultAmmoBigLvl = 0;
}

TEST_F(CatapultControllerTest, ReloadCountsUpAndStopsAtTheReloadTime) {
  CatapultController* c = Catapult(CatapultAmmoType::Big);
  EXPECT_FLOAT_EQ(c->TimeReload, 5.0f);
  c->TimeReloadCounter = 4.99f;
  RunSeconds(1);
  EXPECT_TRUE(c->ready());
  EXPECT_FLOAT_EQ(c->TimeReloadCounter, c->TimeReload);
}

// Arm up in 0.4 s, boulders away after 0.14 s, arm back after another 0.5 + 1 s with a
// new load; the first boulder flies to the exact point.
TEST_F(CatapultControllerTest, ThrowTimingsAndTheLoad) {
  CatapultController* c = Catapult(CatapultAmmoType::Small);
  ASSERT_EQ(c->boulders.size(), 5u);
  c->TimeReloadCounter = c->TimeReload;
  c->ShootBoulder({13, 0.05f, 0});
  EXPECT_FLOAT_EQ(c->TimeReloadCounter, 0.0f);
  Run(3);  // 0.1 s: still on the arm
  EXPECT_EQ(c->boulders.size(), 5u);
  Run(2);  // 0.167 s: away
  EXPECT_TRUE(c->boulders.empty());
  auto flying = Boulders();
  ASSERT_EQ(flying.size(), 5u);
  int exact = 0;
  for (auto* b : flying) {
    EXPECT_TRUE(b->isShot);
    EXPECT_EQ(b->ammoType, CatapultAmmoType::Small);
    EXPECT_LE(std::fabs(b->finalPosition.x - 13), c->errorRadius + 1e-4f);
    exact += b->finalPosition == Vec3{13, 0.05f, 0};
  }
  EXPECT_GE(exact, 1);
  EXPECT_EQ(c->armState(), CatapultController::ArmState::Throwing);
  RunSeconds(0.3f);  // 0.47 s
  EXPECT_EQ(c->armState(), CatapultController::ArmState::Returning);
  RunSeconds(1.2f);
  EXPECT_EQ(c->armState(), CatapultController::ArmState::Returning);
  RunSeconds(0.4f);  // past 0.4 + 0.5 + 1
  EXPECT_EQ(c->armState(), CatapultController::ArmState::Resting);
  EXPECT_EQ(c->boulders.size(), 5u);
}

// A big boulder lands on its point and crushes the enemies there, siege engines six times
// over; a small one gives that bonus to the others (kept as designed); during an invasion
// the invaded city's boulders hit the player's army.
TEST_F(CatapultControllerTest, TheBlastHitsTheSideTheScreenSays) {
  CohortSoldier* enemy = EnemyAt({13, 0, 0});
  CohortSoldier* friendly = OneFriend();
  Place(friendly, {13.5f, 0, 0});
  // They stand and take what falls on them.
  for (CohortSoldier* s : {enemy, friendly}) {
    s->SetEnabled(false);
    s->statsHP = 1000;
  }
  const float enemyHp = enemy->statsHP, friendHp = friendly->statsHP;
  CatapultController* c = Catapult(CatapultAmmoType::Big);
  c->ShootBoulder({13, 0, 0});
  RunSeconds(1.5f);
  const float d = CatapultController::BoulderDamage(CatapultAmmoType::Big, WorldScreen::UpgradeStarted);
  EXPECT_NEAR(enemyHp - enemy->statsHP, d, 1e-3);
  EXPECT_FLOAT_EQ(friendly->statsHP, friendHp);

  // Small: the bonus goes to the soldiers that are not siege engines.
  ArrowBoulderBehaviour* b = Make<ArrowBoulderBehaviour>("Catapults/BoulderSmall", {13, 0, 0});
  b->arrowATK = 2;
  const float before = enemy->statsHP;
  b->CheckRadiusEffectCollision(false);
  EXPECT_NEAR(before - enemy->statsHP, 12.0f, 1e-3);

  MainController::worldScreen = WorldScreen::AttackStarted;
  b->CheckRadiusEffectCollision(true);
  EXPECT_NEAR(friendHp - friendly->statsHP, 2.0f, 1e-3);
}

}  // namespace
}  // namespace castra::test
