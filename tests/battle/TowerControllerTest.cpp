#include "battle/TowerController.h"

#include "DefenceFixture.h"
#include "battle/ArrowVoltBehaviour.h"
#include "battle/BattleTags.h"
#include "battle/LookAngles.h"
#include "engine/anim/Animator.h"
#include "battle/CardPowers.h"

namespace castra::test {
namespace {

using engine::Vec3;

class TowerControllerTest : public DefenceFixture {
 protected:
  void TearDown() override {
    DefenceFixture::TearDown();
    CardPowers::Power_Defence_DamageTower = 1;
  }
  TowerController* Tower(Vec3 at = {0, 5, 0}) { return Make<TowerController>("Towers/Tower_0", at); }
  int Bolts() { return static_cast<int>(world.FindObjectsOfType<ArrowVoltBehaviour>().size()); }
};

TEST(TowerRules, DecorationsFollowTheTowerLevel) {
  struct Case {
    int level;
    int shown;
  } cases[] = {{10, 0}, {11, 1}, {25, 1}, {26, 3}, {50, 3}, {51, 6}, {75, 6}, {76, 7}};
  for (const Case& c : cases) {
    int shown = 0;
    for (int i = 0; i < TowerController::kDecorations; ++i) shown += TowerController::DecorationShown(i, c.level);
    EXPECT_EQ(shown, c.shown) << "level " << c.level;
  }
}

TEST(TowerRules, TheTurretTurnsTheShortWayAtItsSpeed) {
  struct Case {
    float current, wanted, step, expected;  // expected: what the yaw loses this frame
  } cases[] = {
      {10, 350, 1, 1},     // across 0: down through 0, not up through 180
      {350, 10, 1, -1},    // across 360: up through 0
      {90, 100, 1, -1},    // limited by the speed
      {90, 90.5f, 1, -0.5f},
      {200, 100, 30, 30},
      {100, 100, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TowerController::YawStep(c.current, c.wanted, c.step), c.expected) << c.current << " -> " << c.wanted;
}

TEST_F(TowerControllerTest, DecorationsOnScreenUseThePlayersOrTheEnemysLevel) {
  TowerController* t = Tower();
  auto shown = [&] {
    int n = 0;
    for (auto& d : t->upgradesObject) n += d->activeSelf();
    return n;
  };
  PlayerPrefsController::TowerLvl = 76;
  EnemyPrefsController::TowerLvl = 11;
  for (auto [screen, expected] : {std::pair{WorldScreen::Upgrade, 7}, std::pair{WorldScreen::UpgradeStarted, 7},
                                  std::pair{WorldScreen::Attack, 1}, std::pair{WorldScreen::DefendStarted, 1}}) {
    MainController::worldScreen = screen;
    t->SetInitialStatus();
    EXPECT_EQ(shown(), expected) << ToString(screen);
  }
}

// Every 0.5 s the nearest attacker still standing and in range; nobody otherwise.
TEST_F(TowerControllerTest, SearchesTheNearestStandingAttackerEveryHalfSecond) {
  TowerController* t = Tower({0, 5, 0});
  t->findTargetDistance = 30;
  CohortSoldier* far = EnemyAt({25, 0, 0});
  CohortSoldier* near = EnemyAt({20, 0, 3});
  EnemyAt({40, 0, 0});  // out of range
  Run(16);  // 0.53 s
  EXPECT_EQ(t->TargetObject(), near->gameObject());
  near->state = CohortSoldierState::Dead;
  Run(16);
  EXPECT_EQ(t->TargetObject(), far->gameObject());
  far->state = CohortSoldierState::Flee;
  Run(16);
  EXPECT_EQ(t->TargetObject(), nullptr);
}

// The Part's cases: ammunition, levels, the tower technology on the player's screens
// only, and the card on every screen.
TEST_F(TowerControllerTest, VoltDamageByAmmunitionLevelTechnologyAndCard) {
  PlayerPrefsController::TowerAmmoSmallLvl = 10;
  PlayerPrefsController::TowerAmmoBigLvl = 5;
  EXPECT_FLOAT_EQ(TowerController::VoltDamage(TowerAmmoType::Small, WorldScreen::UpgradeStarted), 4.0f);
  EXPECT_FLOAT_EQ(TowerController::VoltDamage(TowerAmmoType::Big, WorldScreen::UpgradeStarted), 6.0f);
  PlayerPrefsController::GeneralTechBase_TowerDamage = 10;
  EXPECT_FLOAT_EQ(TowerController::VoltDamage(TowerAmmoType::Big, WorldScreen::DefendStarted), 6.6f);
  EnemyPrefsController::TowerAmmoBigLvl = 10;
  EXPECT_FLOAT_EQ(TowerController::VoltDamage(TowerAmmoType::Big, WorldScreen::AttackStarted), 8.0f);  // no technology
  CardPowers::Power_Defence_DamageTower = 2;
  EXPECT_FLOAT_EQ(TowerController::VoltDamage(TowerAmmoType::Big, WorldScreen::AttackStarted), 16.0f);
  // What one receiving box takes: big x6 against siege, small x1.5 against the others.
  EXPECT_FLOAT_EQ(ArrowVoltBehaviour::HitDamage(4, TowerAmmoType::Small, false), 6.0f);
  EXPECT_FLOAT_EQ(ArrowVoltBehaviour::HitDamage(4, TowerAmmoType::Small, true), 4.0f);
  EXPECT_FLOAT_EQ(ArrowVoltBehaviour::HitDamage(4, TowerAmmoType::Big, true), 24.0f);
  EXPECT_FLOAT_EQ(ArrowVoltBehaviour::HitDamage(4, TowerAmmoType::Big, false), 4.0f);
}

// The turret comes round to a target, and the bolt it then fires flies along its aim into
// that soldier: the line of fire is the launch point's right axis.
TEST_F(TowerControllerTest, AnAimedBoltFliesIntoItsTarget) {
  TowerController* t = Tower({0, 5, 0});
  t->ballistaSelected = TowerAmmoType::Big;
  CohortSoldier* s = EnemyAt({20, 0, 4});
  const float hp = s->statsHP;
  RunSeconds(3);  // found, and turned round from its rest pose
  ASSERT_EQ(t->TargetObject(), s->gameObject());
  const Vec3 launch = t->voltPosition->transform().position();
  const Vec3 aim = (s->transform().position() + Vec3{0, 0.35f, 0} - launch).Normalized();
  const Vec3 right = t->voltPosition->transform().right();
  EXPECT_GT(Vec3::Dot(right, aim), 0.995f);
  t->ShootVolt();
  EXPECT_EQ(Bolts(), 1);
  RunSeconds(1);
  EXPECT_LT(s->statsHP, hp);
}

TEST_F(TowerControllerTest, ASmallShotIsAFanOfFiveBoltsEachWithTheWholeDamage) {
  PlayerPrefsController::TowerAmmoSmallLvl = 10;
  TowerController* t = Tower();
  t->ballistaSelected = TowerAmmoType::Small;
  t->ShootVolt();
  const auto bolts = world.FindObjectsOfType<ArrowVoltBehaviour>();
  ASSERT_EQ(bolts.size(), 5u);
  for (auto* b : bolts) {
    EXPECT_FLOAT_EQ(b->ArrowATK(), 4.0f);
    EXPECT_EQ(b->gameObject()->parent(), nullptr);  // launched: off the launch point
  }
}

// A bolt that flies on through soldiers hurts each receiving box it passes once.
TEST_F(TowerControllerTest, APassThroughBoltHitsOncePerReceivingBox) {
  CohortSoldier* s = EnemyAt({10, 0, 0});
  ASSERT_TRUE(s->arrowReceiverColider);
  const float hp = s->statsHP;
  const int boxes = 1 + static_cast<int>(s->extraArrowReceiverColider.size());
  engine::GameObject* g = engine::Resources::Instantiate("Towers/VoltSmall");
  auto* v = g->GetComponent<ArrowVoltBehaviour>();
  ASSERT_FALSE(v->stuckInSoldiers);
  const Vec3 box = s->arrowReceiverColider->gameObject()->transform().position();
  g->transform().SetPosition(box + Vec3{-6, 0.5f, 0});
  v->SetArrowATK(2);
  v->StartShoot(TowerAmmoType::Big);  // plain damage, no bonus
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(hp - s->statsHP, 2.0f * static_cast<float>(boxes));
}

TEST_F(TowerControllerTest, TheEnemysTowersAnimateAtThePlayersTowerLevel) {
  TowerController* t = Tower();
  MainController::worldScreen = WorldScreen::AttackStarted;
  PlayerPrefsController::TowerLvl = 150;
  EnemyPrefsController::TowerLvl = 0;
  t->ShootVolt();
  EXPECT_FLOAT_EQ(t->animator->speed(), 0.19f);  // kept as designed: the player's level
}

}  // namespace
}  // namespace castra::test
