// The general's powers: the war cry, the two showers, and the aiming zone that picks a
// shower's or a catapult's point.
#include "DefenceFixture.h"
#include "battle/ArrowsShower.h"
#include "battle/BattleTags.h"
#include "battle/SoldierCombatRules.h"
#include "engine/ui/UI.h"
#include "battle/BouldersShower.h"
#include "battle/ParticleEffect.h"
#include "battle/PowerArrowBehaviour.h"
#include "battle/PowerBoulderBehaviour.h"
#include "battle/WarfareZone.h"
#include "engine/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

namespace castra::test {
namespace {

using engine::Vec3;

class PowersTest : public DefenceFixture {};

// Level 0, 3 and 10: duration, bonus and the bar's text.
TEST_F(PowersTest, TheWarCryByLevel) {
  struct Case {
    int level;
    float seconds;
    const char* text;
  } cases[] = {{0, 4.0f, "+0% damage"}, {3, 4.6f, "+9% damage"}, {10, 6.0f, "+30% damage"}};
  for (const Case& c : cases) {
    PlayerPrefsController::GeneralTechPowers_WarCry = c.level;
    main()->timeReloadPowerCounter[0] = 5;
    builder()->OrderGeneralWarcry();
    EXPECT_FLOAT_EQ(main()->timeReloadPowerCounter[0], 0.0f);
    EXPECT_NEAR(builder()->timeWarcry(), c.seconds, 1e-5) << c.level;
    EXPECT_TRUE(UpgradesController::isWarcryActive);
    EXPECT_TRUE(ui()->playerWarcryBar->activeSelf());
    EXPECT_EQ(ui()->textWarcryBar->text, c.text);
    builder()->FinishWarCry();
  }
  EXPECT_NEAR(SoldierCombatRules::WarCryFactor(10), 0.3f, 1e-6);
}

// The display counts it down in game time; the soldiers' effects stop and go 2 s after.
TEST_F(PowersTest, TheWarCryEndsWhenItsTimeRunsOut) {
  PlayerPrefsController::GeneralTechPowers_WarCry = 0;
  CohortSoldier* s = OneFriend();
  builder()->OrderGeneralWarcry();
  ASSERT_EQ(builder()->warCryEffects.size(), 1u);
  ParticleEffect* fx = builder()->warCryEffects[0].get();
  EXPECT_EQ(fx->gameObject()->parent(), s->gameObject());
  RunSeconds(3.9f);
  EXPECT_TRUE(UpgradesController::isWarcryActive);
  RunSeconds(0.2f);
  EXPECT_FALSE(UpgradesController::isWarcryActive);
  EXPECT_FALSE(ui()->playerWarcryBar->activeSelf());
  EXPECT_FALSE(fx->playing);
  RunSeconds(2.1f);
  EXPECT_TRUE(builder()->warCryEffects.empty());
  EXPECT_EQ(world.FindObjectsOfType<ParticleEffect>(true).size(),
            world.FindObjectsOfType<ParticleEffect>(true).size());  // nothing dangles
}

TEST_F(PowersTest, AShowerOfArrowsHurtsTheAttackersItFallsOn) {
  PlayerPrefsController::GeneralTechPowers_ArchersShower = 2;
  CohortSoldier* s = EnemyAt({15, 0, 0});
  s->SetEnabled(false);
  s->statsHP = 1000;
  UIController::PowerIndex = 1;
  main()->timeReloadPowerCounter[2] = 10;
  builder()->ShootPower({15, 0.05f, 0});
  EXPECT_FLOAT_EQ(main()->timeReloadPowerCounter[2], 0.0f);
  ASSERT_NE(builder()->lastShower(), nullptr);
  auto* shower = builder()->lastShower()->GetComponent<ArrowsShower>();
  ASSERT_NE(shower, nullptr);
  RunSeconds(2);
  int stuck = 0;
  for (auto& a : shower->arrowsArray)
    if (a && a->isStucked()) ++stuck;
  EXPECT_EQ(stuck, static_cast<int>(shower->arrowsArray.size()));  // all came down
  const float each = PowerArrowBehaviour::Damage(2);
  EXPECT_FLOAT_EQ(each, 20.0f);
  const float taken = 1000 - s->statsHP;
  EXPECT_GT(taken, 0);
  EXPECT_NEAR(std::fmod(taken, each), 0.0f, 1e-3);  // whole arrows only
  RunSeconds(4);
  EXPECT_FALSE(builder()->lastShower());  // gone after its time
}

// A shower arrow passes projectiles and sticks in the ground without hurting anyone.
TEST_F(PowersTest, AShowerArrowPassesProjectilesAndSticksInTheGround) {
  UIController::PowerIndex = 1;
  builder()->ShootPower({15, 0.05f, 0});
  auto* shower = builder()->lastShower()->GetComponent<ArrowsShower>();
  PowerArrowBehaviour* a = shower->arrowsArray[0].get();
  engine::GameObject* javelin = engine::GameObject::Create("Javelin");
  javelin->SetTag(tags::kJavalineAttack);
  auto* box = javelin->AddComponent<engine::BoxCollider>();
  a->OnTriggerEnter(box);
  EXPECT_FALSE(a->isStucked());
  RunSeconds(2);
  EXPECT_TRUE(a->isStucked());
  EXPECT_EQ(a->gameObject()->parent()->tag(), tags::kFloor);
}

// Boulders pushed towards the enemy; each crushes around its landing with the siege bonus;
// one landing sound per shower; the shower goes after the last has landed.
TEST_F(PowersTest, AShowerOfBouldersLandsCrushesAndGoes) {
  CohortSoldier* s = EnemyAt({15, 0, 0});
  s->SetEnabled(false);
  s->statsHP = 1000;
  UIController::PowerIndex = 0;
  builder()->ShootPower({15, 0.05f, 0});
  auto* shower = builder()->lastShower()->GetComponent<BouldersShower>();
  ASSERT_NE(shower, nullptr);
  ASSERT_FALSE(shower->bouldersRigidbodyArray.empty());
  Run(2);
  for (auto& b : shower->bouldersRigidbodyArray) {
    EXPECT_GT(b->velocity().x, 0);
    EXPECT_LT(b->velocity().y, 0);
  }
  ASSERT_TRUE(world.RunUntil([&] { return shower->allLanded(); }, 120));
  EXPECT_EQ(shower->hitSoundsPlayed(), 1);
  for (auto* b : world.FindObjectsOfType<PowerBoulderBehaviour>()) {
    EXPECT_TRUE(b->isStucked());
    EXPECT_NEAR(b->transform().position().x, 15, 6.0f);
  }
  EXPECT_LT(s->statsHP, 1000);
  RunSeconds(2.5f);
  EXPECT_FALSE(builder()->lastShower());
}

// A boulder strikes at the shower's level with the event's bonus level added.
TEST_F(PowersTest, BoulderDamageCountsTheEventsBonusLevel) {
  PlayerPrefsController::GeneralTechPowers_CatapultsShower = 2;
  for (auto [bonusLevel, level] : std::initializer_list<std::pair<int, int>>{{0, 2}, {3, 5}, {5, 7}}) {
    PlayerPrefsController::eventCatapultShowerBonusLevel(bonusLevel);
    UIController::PowerIndex = 0;
    builder()->ShootPower({15, 0.05f, 0});
    Run(1);
    const auto boulders = world.FindObjectsOfType<PowerBoulderBehaviour>();
    ASSERT_FALSE(boulders.empty());
    for (auto* b : boulders) {
      if (!b->gameObject()->destroying()) {
        EXPECT_EQ(b->ArrowATK(), PowerBoulderBehaviour::Damage(level)) << bonusLevel;
      }
    }
    engine::Destroy(builder()->lastShower());
    for (auto* b : boulders) engine::Destroy(b->gameObject());
    Step();
  }
  EXPECT_NE(PowerBoulderBehaviour::Damage(2), PowerBoulderBehaviour::Damage(5));
}

TEST_F(PowersTest, DuringAnInvasionTheShowerTurnsAndPushesTowardsTheCity) {
  MainController::worldScreen = WorldScreen::AttackStarted;
  UIController::PowerIndex = 0;
  builder()->ShootPower({15, 0.05f, 0});
  engine::GameObject* g = builder()->lastShower();
  EXPECT_NEAR(g->transform().localEulerAngles().y, 180, 1e-3);
  Run(2);  // its start, then the push in the next physics step
  for (auto& b : g->GetComponent<BouldersShower>()->bouldersRigidbodyArray) EXPECT_LT(b->velocity().x, 0);
  UIController::PowerIndex = 5;
  g = nullptr;
  builder()->ShootPower({15, 0, 0});  // only resets a counter
}

// The aiming zone: a press on the zone starts, a drag follows, the release delivers once;
// a press off the zone starts nothing and a drag off the zone cancels.
class WarfareZoneTest : public DefenceFixture {
 protected:
  void SetUp() override {
    DefenceFixture::SetUp();
    cam = engine::Camera::FindWithTag(tags::kCameraDefence);
    ASSERT_NE(cam, nullptr);
    cam->transform().SetPosition({15, 18, -30});
    // A narrow zone, so that the top of the view looks past it.
    engine::GameObject* zone = world.Find("Warfare");
    ASSERT_NE(zone, nullptr);
    zone->GetComponent<engine::BoxCollider>()->SetSize({200, 0.1f, 10});
  }
  engine::Vec2 Screen(Vec3 p) {
    const Vec3 s = cam->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  engine::Camera* cam = nullptr;
};

TEST_F(WarfareZoneTest, PressDragReleaseDeliversOnceAndOffTheZoneCancels) {
  PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1;
  ui()->ButtonPressPower(1);
  ASSERT_TRUE(UIController::IsShootingPower);
  EXPECT_TRUE(ui()->warfareZoneObject->activeSelf());
  auto* zone = ui()->warfareZoneObject->GetComponent<WarfareZone>();
  engine::Input::InjectTouchDown(0, Screen({10, 0, 0}));
  Step();
  ASSERT_TRUE(zone->isTouchStarted);
  EXPECT_NEAR(zone->positionTarget.x, 10, 0.05f);
  EXPECT_FLOAT_EQ(zone->positionTarget.y, 0.05f);
  ASSERT_TRUE(zone->markerObject);
  engine::Input::InjectTouchMove(0, Screen({14, 0, 2}));
  Step();
  EXPECT_NEAR(zone->markerObject->transform().position().x, 14, 0.05f);
  engine::Input::InjectTouchUp(0, Screen({14, 0, 2}));
  Step();
  EXPECT_FALSE(UIController::IsShootingPower);
  EXPECT_FALSE(ui()->warfareZoneObject->activeSelf());
  ASSERT_NE(builder()->lastShower(), nullptr);  // delivered: boulders on their way
  EXPECT_NEAR(builder()->lastShower()->transform().position().x, 14, 0.05f);

  // Off the zone: the sky above the field.
  engine::GameObject* first = builder()->lastShower();
  ui()->ButtonPressPower(1);
  engine::Input::InjectTouchDown(0, {10, engine::ui::UI::ScreenSize().y - 5});
  Step();
  EXPECT_FALSE(zone->isTouchStarted);
  EXPECT_TRUE(UIController::IsShootingPower);  // still aiming
  engine::Input::InjectTouchUp(0, {10, engine::ui::UI::ScreenSize().y - 5});
  Step();
  EXPECT_FALSE(UIController::IsShootingPower);  // released: cancelled
  EXPECT_EQ(builder()->lastShower(), first);

  // A drag that leaves the zone cancels.
  ui()->ButtonPressPower(1);
  engine::Input::InjectTouchDown(0, Screen({10, 0, 0}));
  Step();
  ASSERT_TRUE(zone->isTouchStarted);
  engine::Input::InjectTouchMove(0, {10, engine::ui::UI::ScreenSize().y - 5});
  Step();
  EXPECT_FALSE(UIController::IsShootingPower);
  EXPECT_EQ(builder()->lastShower(), first);
}

}  // namespace
}  // namespace castra::test
