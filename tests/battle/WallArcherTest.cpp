#include "battle/WallArcher.h"

#include "DefenceFixture.h"
#include "battle/ArrowBehaviour.h"
#include "battle/BattleTags.h"
#include "battle/WallArcherArrowSpawn.h"
#include "battle/WallGeneral.h"
#include "battle/CardPowers.h"

namespace castra::test {
namespace {

using engine::Vec3;

class WallArcherTest : public DefenceFixture {
 protected:
  void TearDown() override {
    DefenceFixture::TearDown();
    CardPowers::Power_Defence_DamageArcher = 1;
    UpgradesController::isExtraDamageActive = false;
    UpgradesController::extraDamageAmount = 0;
  }
  WallArcher* Archer(Vec3 at = {0, 4, 0}) {
    WallArcher* a = Make<WallArcher>("Soldiers/Roman/WallArcher/WallArcher_0", at);
    Step();  // its start: the statistics
    return a;
  }
  std::vector<ArrowBehaviour*> Arrows() { return world.FindObjectsOfType<ArrowBehaviour>(); }
};

// The range always comes from the configured one, so upgrades and rebuilds at one
// technology level never make it grow.
TEST_F(WallArcherTest, StatisticsOnEachScreenAndRangeThatRepeatsAgree) {
  PlayerPrefsController::ArchersLvl = 20;
  PlayerPrefsController::GeneralTechBase_ArchersRange = 10;
  PlayerPrefsController::GeneralTechBase_ArchersDamage = 10;
  WallArcher* a = Archer();
  const float configured = a->configuredRange();
  for (int i = 0; i < 3; ++i) {
    a->UpdateStats();
    EXPECT_FLOAT_EQ(a->maxRange, configured * 1.1f);
    EXPECT_FLOAT_EQ(a->archerATK, 7.0f * 1.1f);
  }
  MainController::worldScreen = WorldScreen::DefendStarted;
  EnemyPrefsController::ArchersLvl = 10;
  a->UpdateStats();
  EXPECT_FLOAT_EQ(a->maxRange, configured);
  EXPECT_FLOAT_EQ(a->archerATK, 6.0f * 1.1f);  // a Roman archer keeps the damage technology
  // An elephant's rider shoots with the siege archers' attack for three.
  a->isSiegeArcher = true;
  a->faction = Faction::Carthaginian;
  for (bool trio : {true, false}) {
    a->isElephantTrio = trio;
    a->UpdateStats();
    EXPECT_FLOAT_EQ(a->archerATK, ConfigPrefsController::GetUnitsBarbarianAttack(CohortType::Siege, CohortSubType::Javaline,
                                                                                 PlayerPrefsController::playerWave(),
                                                                                 trio ? 3 : 1));
  }
}

// Every shot of a Roman archer takes the archer card, with or without the video bonus.
TEST_F(WallArcherTest, ArrowDamageTakesTheVideoBonusAndTheCard) {
  WallArcher* a = Archer();
  a->archerATK = 10;
  CardPowers::Power_Defence_DamageArcher = 2;
  EXPECT_FLOAT_EQ(a->ArrowDamage(), 20.0f);
  UpgradesController::isExtraDamageActive = true;
  UpgradesController::extraDamageAmount = 0.5f;
  EXPECT_FLOAT_EQ(a->ArrowDamage(), 30.0f);
  a->faction = Faction::Gallic;
  EXPECT_FLOAT_EQ(a->ArrowDamage(), 10.0f);
}

// Idle waits out the rate of fire, Attack waits for the animation's event, the event lets
// the arrow go: aimed a unit ahead of a walking target, flying for its distance.
TEST_F(WallArcherTest, ShootsAtTheNearestAttackerWithTheAnimationsEvent) {
  WallArcher* a = Archer({0, 4, 0});
  a->precisionRadiusError = 0;
  CohortSoldier* s = EnemyAt({8, 0, 0});
  s->state = CohortSoldierState::Advancing;
  ASSERT_TRUE(world.RunUntil([&] { return a->actualAction == WallArcher::Action::Attack; }, 30));
  EXPECT_EQ(a->targetScript.get(), s);
  EXPECT_TRUE(Arrows().empty());  // the event lets it go
  ASSERT_TRUE(world.RunUntil([&] { return !Arrows().empty(); }, 40));
  EXPECT_EQ(a->actualAction, WallArcher::Action::Idle);
  EXPECT_FLOAT_EQ(a->rateOfFireCounter, a->rateOfFire);
  for (ArrowBehaviour* old : Arrows()) engine::DestroyImmediate(old->gameObject());
  const Vec3 hand = a->rangedPositionTransform->transform().position() + Vec3{0.07f, 0.02f, 0};
  s->state = CohortSoldierState::Advancing;
  a->SpawnArrow();
  EXPECT_EQ(a->actualAction, WallArcher::Action::Idle);
  auto arrows = Arrows();
  ASSERT_EQ(arrows.size(), 1u);
  ArrowBehaviour* arrow = arrows[0];
  EXPECT_EQ(arrow->gameObject()->tag(), tags::kArrowDefence);
  const Vec3 aimed{7, 0, 0};  // one unit ahead of the walking soldier
  const Vec3 n = (aimed - hand).Normalized();
  EXPECT_NEAR(arrow->finalPosition.x, aimed.x + 1.5f * n.x, 1e-4);
  EXPECT_NEAR(arrow->middlePosition.y, hand.y + 1, 1e-4);
  EXPECT_NEAR(arrow->timeMove, Vec3::Distance(s->transform().position(), hand) * a->timeArrowPerMeter, 1e-5);
  EXPECT_EQ(arrow->wallArcherTarget.get(), s);
}

TEST_F(WallArcherTest, TheFiguresEventReachesTheArcher) {
  WallArcher* a = Archer();
  auto* relay = a->gameObject()->GetComponentInChildren<WallArcherArrowSpawn>();
  ASSERT_NE(relay, nullptr);
  a->targetObject = a->targetTransform = EnemyAt({6, 0, 0})->gameObject();
  a->targetScript = a->targetObject->GetComponent<CohortSoldier>();
  relay->SpawnArrow();
  EXPECT_EQ(Arrows().size(), 1u);
}

// An arrow that misses every box and lands still hurts the soldier it was aimed at, once.
TEST_F(WallArcherTest, ALandedArrowHurtsItsTargetOnce) {
  CohortSoldier* s = EnemyAt({10, 0, 0});
  const float hp = s->statsHP;
  engine::GameObject* g = engine::Resources::Instantiate("Projectiles/WallArrow");
  g->SetTag(tags::kArrowDefence);
  g->transform().SetPosition({0, 4, 6});
  auto* arrow = g->GetComponent<ArrowBehaviour>();
  arrow->SetTarget({2, 5, 6}, {4, 0, 6}, 0.3f, 3, s);  // lands 6 units beside him
  RunSeconds(1);
  EXPECT_FLOAT_EQ(hp - s->statsHP, 3.0f);
}

TEST_F(WallArcherTest, TheGeneralGivesHisOrderWheneverTheDefencesFire) {
  WallGeneral* g = builder()->wallGeneral();
  ASSERT_NE(g, nullptr);
  builder()->OrderGeneral();
  ui()->ButtonPressShootTower();
  EXPECT_EQ(g->ordersGiven(), 2);
}

}  // namespace
}  // namespace castra::test
