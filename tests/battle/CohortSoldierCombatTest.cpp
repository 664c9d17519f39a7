// Strikes, throws, hits, bleeding, fear, death and rewards of soldiers.
#include <algorithm>

#include "SoldierFixture.h"
#include "battle/ArrowBehaviour.h"
#include "battle/BattleSprite.h"
#include "battle/BattleTags.h"
#include "battle/HeroUnitData.h"
#include "battle/SoldierCombatRules.h"
#include "battle/StatusEffectIcon.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/LanternEventHandler.h"

namespace castra {
namespace {

using engine::Vec3;
using S = CohortSoldierState;

// Adds counts of the kill and elephant announcements to the soldier fixture, so that a test can
// tell a fall announced once from one announced twice or not at all.
class CohortSoldierCombatTest : public test::SoldierFixture {
 protected:
  void SetUp() override {
    SoldierFixture::SetUp();
    LanternEventHandler::onEnemyKill.AddCallback([this] { ++kills; });
    LanternEventHandler::onElephantKill.AddCallback([this] { ++elephants; });
  }
  // The callbacks capture this fixture while the event lists are static, so they are removed here;
  // otherwise a kill in a later test would call into a destroyed object. The money bonus flag is
  // static too and would carry over in the same way.
  void TearDown() override {
    LanternEventHandler::onEnemyKill.RemoveAllCallbacks();
    LanternEventHandler::onElephantKill.RemoveAllCallbacks();
    UpgradesController::isExtraMoneyActive = false;
  }
  int kills = 0;
  int elephants = 0;
};

TEST_F(CohortSoldierCombatTest, SoldiersInContactStrikeWhenTheirAttackAnimationSaysSo) {
  CohortSoldier* a = OneEnemy();
  CohortSoldier* d = OneFriend();
  // The first two values are health and attack. 1000 health keeps both alive through the test, and
  // the unlike attacks of 7 and 5 show whose strike was taken from whom.
  a->cohortParent->SetCohortData(1000, 7, 0, 0, 1);
  d->cohortParent->SetCohortData(1000, 5, 0, 0, 1);
  Place(a, {20.5f, 0, 10});
  Place(d, {20, 0, 10});
  Step();
  ASSERT_EQ(a->state, S::Fighting);
  ASSERT_EQ(d->state, S::Fighting);
  // The attack clips strike a little before the middle of their swing (0.45 s or 0.55 s).
  RunSeconds(0.7f);
  EXPECT_FLOAT_EQ(d->statsHP, 1000 - 7);
  EXPECT_FLOAT_EQ(a->statsHP, 1000 - 5);
  // 1.8 s in all brings exactly one more strike from each side, so the losses double to 14 and 10.
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(d->statsHP, 1000 - 14);
  EXPECT_FLOAT_EQ(a->statsHP, 1000 - 10);
}

TEST_F(CohortSoldierCombatTest, AnEnemysFallPaysOnceAndIsAnnounced) {
  CohortSoldier* a = OneEnemy();
  const float money = PlayerPrefsController::playerMoney();
  const float reward = a->CalculateKillReward();
  EXPECT_FLOAT_EQ(reward, SoldierCombatRules::KillReward(PlayerPrefsController::playerWave(), 20, 0, false));
  a->Hitted(0.3f, false, nullptr);
  EXPECT_FLOAT_EQ(a->statsHP, a->cohortParent->statsMaxHP() - 1) << "every hit takes at least 1";
  a->Hitted(1e6f, false, nullptr);
  EXPECT_EQ(a->state, S::Dead);
  EXPECT_TRUE(a->rewardGiven());
  EXPECT_FLOAT_EQ(PlayerPrefsController::playerMoney(), money + reward);
  EXPECT_FLOAT_EQ(main()->waveAccumulatedMoney, reward);
  EXPECT_EQ(kills, 1);
  // Another hit, a direct kill and a direct attempt to pay must each find the reward already
  // given, so neither the count nor the money moves again.
  a->Hitted(1e6f, false, nullptr);
  a->KilledSoldier();
  a->TryToGiveReward();
  EXPECT_EQ(kills, 1);
  EXPECT_FLOAT_EQ(PlayerPrefsController::playerMoney(), money + reward);
  // Its colliders go; the figure stays, grey, and the slot counts as fallen.
  Step();
  EXPECT_EQ(a->body, nullptr);
  EXPECT_EQ(a->bodyBox, nullptr);
  EXPECT_EQ(a->bodyCapsule, nullptr);
  EXPECT_EQ(a->arrowReceiverColider, nullptr);
  EXPECT_EQ(a->figureColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(a->cohortParent->deadSoldier[0]);
  EXPECT_TRUE(a->animator->IsInState("Die"));
}

TEST_F(CohortSoldierCombatTest, ThePlayersOwnFallenPayNothingAndInvasionKillsAreOnlyAnnounced) {
  CohortSoldier* d = OneFriend();
  const float money = PlayerPrefsController::playerMoney();
  d->Hitted(1e6f, false, nullptr);
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(PlayerPrefsController::playerMoney(), money);

  // During an invasion the city's defender is the enemy. Its fall raises the kill event, but
  // although CalculateKillReward gives more than 0, neither the player's money nor the wave's
  // total changes.
  MainController::worldScreen = WorldScreen::AttackStarted;
  Cohort* city = builder()->SpawnUnitBarbarian(false, CohortStance::Defender, Faction::Gallic, UnitType::Sword, 0, 1,
                                               0, false);
  Step();
  CohortSoldier* defender = At(city, 0);
  EXPECT_GT(defender->CalculateKillReward(), 0);
  defender->Hitted(1e6f, false, nullptr);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(PlayerPrefsController::playerMoney(), money);
  EXPECT_EQ(main()->waveAccumulatedMoney, 0);
}

TEST_F(CohortSoldierCombatTest, ABleedingSoldierLosesAShareOfItsFullHealthEachSecondAndPaysOnceEvenAfterFleeing) {
  CohortSoldier* a = OneEnemy();
  // A full health of 100 makes the 5 % share an even 5 points per second.
  a->cohortParent->SetCohortData(100, 1, 1, 0, 1);
  // Out of everyone's way, and far enough from x = 60 that its cohort stays while it runs.
  Place(a, {10, 0, 30});
  a->TryBleed(0);
  EXPECT_EQ(a->statusEffect, CohortSoldierStatusEffect::None) << "a chance of 0 never bleeds";
  a->TryBleed(1);
  ASSERT_EQ(a->statusEffect, CohortSoldierStatusEffect::Bleed);
  ASSERT_NE(a->bleedEffect, nullptr);
  EXPECT_NE(a->bleedEffect->GetComponentInChildren<StatusEffectIcon>(), nullptr);
  RunSeconds(2);
  EXPECT_NEAR(a->statsHP, 100 - 2 * 5.0f, 0.5f);  // 5 % of 100 per second
  EXPECT_TRUE(a->healthFill->enabled());

  const float money = PlayerPrefsController::playerMoney();
  // The surrender pays at once, while the soldier still lives and bleeds. Its later death must
  // therefore neither pay nor be announced a second time.
  a->Surrender();
  EXPECT_EQ(kills, 1);
  const float paid = PlayerPrefsController::playerMoney();
  EXPECT_GT(paid, money);
  // About 90 health is left after the first 2 s, which at 5 per second lasts some 18 s; 19 s lets
  // the bleeding finish.
  RunSeconds(19);
  EXPECT_EQ(a->state, S::Dead) << "it bled to death while running";
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(PlayerPrefsController::playerMoney(), paid);
}

TEST_F(CohortSoldierCombatTest, HeroesAndSiegeNeitherBleedNorPanic) {
  PlayerPrefsController::heroeLvl[1] = 1;
  Cohort* hero = builder()->SpawnHeroAndUnits(false, 1, 0, CohortStance::Defender);
  Cohort* ram = Enemy(UnitType::Siege, 1);
  Step();
  for (CohortSoldier* s : {At(hero, 0), At(ram, 0)}) {
    // A chance of 1 would take effect on an ordinary soldier, so an unchanged status here comes
    // from the kind of unit and not from luck.
    s->TryBleed(1);
    s->TryFlee(1);
    EXPECT_EQ(s->statusEffect, CohortSoldierStatusEffect::None);
    EXPECT_NE(s->state, S::Flee);
  }
}

TEST_F(CohortSoldierCombatTest, TheLastHitHidesTheBarSoonerThanOthers) {
  CohortSoldier* a = OneEnemy();
  Place(a, {70, 0, 20});
  a->cohortParent->SetCohortData(10, 1, 1, 0, 1);
  EXPECT_FALSE(a->healthFill->enabled()) << "a foot soldier's bar shows only when hit";
  EXPECT_EQ(a->healthFill->color, (engine::Color{1, 0, 0, 1})) << "red for the enemy";
  a->Hitted(4, false, nullptr);
  EXPECT_TRUE(a->healthFill->enabled());
  EXPECT_TRUE(a->rendererHealthBack->enabled());
  RunSeconds(0.6f);
  // Losing 4 of 10 leaves 0.6 of the health, and a full bar is 0.94 wide, so the scale is 0.564.
  EXPECT_NEAR(a->transformHealth->transform().localScale().x, 0.94f * 0.6f, 1e-4f);
  // The bar still shows 2.8 s after the hit and is gone by 3.2 s, so an ordinary hit keeps it up
  // for about 3 s.
  RunSeconds(2.2f);
  EXPECT_TRUE(a->healthFill->enabled());
  RunSeconds(0.4f);
  EXPECT_FALSE(a->healthFill->enabled());
  // The deadly hit hides it between 0.4 s and 0.6 s instead. Its 100 damage far exceeds the 6
  // health left, yet the bar's scale must stop at 0 and not turn negative.
  a->Hitted(100, false, nullptr);
  RunSeconds(0.4f);
  EXPECT_TRUE(a->healthFill->enabled());
  RunSeconds(0.2f);
  EXPECT_FALSE(a->healthFill->enabled());
  EXPECT_EQ(a->transformHealth->transform().localScale().x, 0.0f);

  // Siege engines always show theirs; the player's bars are green.
  Cohort* ram = Enemy(UnitType::Siege, 1);
  EXPECT_TRUE(At(ram, 0)->healthFill->enabled());
  CohortSoldier* d = OneFriend();
  EXPECT_EQ(d->healthFill->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(CohortSoldierCombatTest, AHitFlashesTheFigureRedAndBack) {
  CohortSoldier* a = OneEnemy();
  Place(a, {70, 0, 20});
  a->Hitted(1, false, nullptr);
  Step(0.15f);
  // Green tells the two colours apart: it is 1 in white and 0 in full red. The red is reached 0.15
  // s after the hit, and 0.35 s after it the figure is white again.
  EXPECT_NEAR(a->figureColor().g, 0.0f, 1e-3f);
  Step(0.2f);
  EXPECT_EQ(a->figureColor(), engine::Color::White());
}

TEST_F(CohortSoldierCombatTest, TheRippersStrikeSweepsEveryEnemyInReachNotBehindIt) {
  PlayerPrefsController::heroeLvl[6] = 1;
  Cohort* heroCohort = builder()->SpawnHeroAndUnits(false, 6, 0, CohortStance::Defender);
  ASSERT_EQ(heroCohort->perk, HeroeType::Ripper);
  std::vector<CohortSoldier*> e;
  for (int i = 0; i < 4; ++i) e.push_back(OneEnemy());
  CohortSoldier* hero = At(heroCohort, 0);
  Step();
  for (CohortSoldier* s : e) s->cohortParent->SetCohortData(1000, 1, 1, 0, 1);
  Place(hero, {20, 0, 10});
  // e[2] at 0.8 is nearer than e[1] at about 0.94 (0.5 along x, 0.8 along z), so only its side can
  // spare it, not its distance.
  Place(e[0], {21, 0, 10});      // its target, ahead
  Place(e[1], {20.5f, 0, 10.8f});  // beside it, within 1.5
  Place(e[2], {19.2f, 0, 10});   // behind it by 0.8
  Place(e[3], {23, 0, 10});      // out of reach
  hero->SetMeeleeAttack(e[0]->gameObject());
  // The target stands at the larger x, yet facing is -x: the vector points from the target back to
  // the striker.
  ASSERT_EQ(hero->facing, (Vec3{-1, 0, 0}));
  hero->HitEnemyMeelee();
  // The expected damage uses the subtype of the chosen target, e[0]. Both soldiers hit must lose
  // this one amount, so e[0] may not take a strike of its own on top of the sweep.
  SoldierCombatRules::Modifiers m;
  m.atkBonus = heroCohort->statsATKBonus;
  m.striker = heroCohort->subType;
  m.hasTarget = true;
  m.target = e[0]->cohortParent->subType;
  const float damage = SoldierCombatRules::MeleeDamage(hero->statsATK, m);
  EXPECT_FLOAT_EQ(e[0]->statsHP, 1000 - damage) << "its own target is hit once, by the sweep";
  EXPECT_FLOAT_EQ(e[1]->statsHP, 1000 - damage);
  EXPECT_FLOAT_EQ(e[2]->statsHP, 1000);
  EXPECT_FLOAT_EQ(e[3]->statsHP, 1000);
}

TEST_F(CohortSoldierCombatTest, TheBarbarianCommandersFearMakesATargetSurrenderBeforeTheBlowLands) {
  PlayerPrefsController::heroeLvl[3] = 1;
  Cohort* heroCohort = builder()->SpawnHeroAndUnits(false, 3, 0, CohortStance::Defender);
  CohortSoldier* hero = At(heroCohort, 0);
  CohortSoldier* a = OneEnemy();
  Place(hero, {20, 0, 10});
  Place(a, {21, 0, 10});
  hero->SetMeeleeAttack(a->gameObject());
  const float hp = a->statsHP;
  // With a chance of 1 the fear is certain to work, and the target's untouched health then shows
  // that the flight replaces the damage of that strike.
  ConfigPrefsController::heroeBarbarianCommanderFear = 1;
  hero->HitEnemyMeelee();
  // The chance is static, so it is set back right after the strike, before later tests can use it.
  ConfigPrefsController::heroeBarbarianCommanderFear = 0.05f;
  EXPECT_EQ(a->state, S::Flee);
  EXPECT_EQ(a->statsHP, hp);
  EXPECT_EQ(kills, 1) << "a surrender pays like a fall";
}

TEST_F(CohortSoldierCombatTest, AJavelinFliesToItsTargetAndHurtsItOnce) {
  CohortSoldier* archer = OneEnemy(UnitType::Archer);
  CohortSoldier* d = OneFriend();
  // Without aiming error the landing point can be foretold closely enough for the 0.1 tolerance
  // below.
  archer->precisionRadiusError = 0;
  d->cohortParent->SetCohortData(1000, 1, 1, 0, 1);
  Place(archer, {30, 0, 10});
  Place(d, {22, 0, 10});
  // Both are in place before the archer goes to Idle and decides, since the choice depends on
  // where they stand.
  archer->UpdateSituation(S::Idle);
  Decide(archer);
  ASSERT_EQ(archer->state, S::Shooting);
  engine::GameObject* javelin = nullptr;
  // The decision only starts the throw; the javelin appears some steps later. The limit of 30
  // steps keeps a throw that never comes from hanging the test.
  for (int i = 0; i < 30 && !javelin; ++i) {
    Step();
    javelin = world.FindWithTag(tags::kJavalineAttack);
  }
  ASSERT_NE(javelin, nullptr);
  EXPECT_EQ(archer->state, S::Idle);
  EXPECT_FLOAT_EQ(archer->javalineReloadCounter, archer->cohortParent->javalineReloadSpeed);
  EXPECT_EQ(archer->javalinesAmount, archer->cohortParent->javalinesAmount) << "ranged soldiers never run out";
  ArrowBehaviour* arrow = javelin->GetComponent<ArrowBehaviour>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->arrowATK, archer->statsRATK * archer->cohortParent->statsATKBonus);
  // It flies from x = 30 towards x = 22, so beyond the aim means a smaller x: 17.
  EXPECT_NEAR(arrow->finalPosition.x, 22 - 5, 0.1f) << "it lands about 5 beyond its aim";
  EXPECT_EQ(arrow->finalPosition.y, 0);
  // A Ref reads as null once its object is destroyed, where a plain pointer would dangle; the last
  // check relies on this.
  const engine::Ref<engine::GameObject> ref = javelin;
  RunSeconds(2);
  // Any hit takes at least 1, hence the max. Only one loss may show, although the javelin has had
  // 2 s.
  EXPECT_FLOAT_EQ(d->statsHP, 1000 - std::max(arrow->arrowATK, 1.0f));
  RunSeconds(4);
  EXPECT_EQ(ref, nullptr) << "stuck javelins go after their time";
}

TEST_F(CohortSoldierCombatTest, AJavelinThrownAtTheGateHitsTheGateAndPassesSoldiers) {
  CohortSoldier* archer = OneEnemy(UnitType::Archer);
  CohortSoldier* d = OneFriend();
  archer->precisionRadiusError = 0;
  Place(archer, {gateX() + 9, 0, 0});
  // Kept far off while the archer decides, so that it picks the gate and not this soldier. Only
  // when the javelin is out does the soldier move between archer and gate.
  Place(d, {-30, 0, 30});
  archer->UpdateSituation(S::Idle);
  Decide(archer);
  ASSERT_EQ(archer->state, S::ShootingGate);
  const float life = main()->gateLifeActual;
  engine::GameObject* javelin = nullptr;
  for (int i = 0; i < 30 && !javelin; ++i) {
    Step();
    javelin = world.FindWithTag(tags::kJavalineGate);
  }
  ASSERT_NE(javelin, nullptr);
  const engine::Ref<engine::GameObject> ref = javelin;
  Place(d, {gateX() + 4, 0, 0});  // in its way once it flies
  const float hp = d->statsHP;
  RunSeconds(1.6f);
  EXPECT_EQ(d->statsHP, hp);
  EXPECT_LT(main()->gateLifeActual, life);
  EXPECT_EQ(ref, nullptr) << "gone once it hit";
}

TEST_F(CohortSoldierCombatTest, AFallenElephantIsAnnouncedAndTheArcanisFallEndsItsMoneyBonus) {
  PlayerPrefsController::playerWave(30);
  // The Carthaginian siege unit is the elephant, and its fall must raise the elephant event
  // exactly once.
  Cohort* e = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Carthaginian, UnitType::Siege, 0,
                                            1, 0, true);
  Step();
  At(e, 0)->Hitted(1e9f, false, nullptr);
  EXPECT_EQ(elephants, 1);

  PlayerPrefsController::heroeLvl[2] = 1;
  UpgradesController::isExtraMoneyActive = true;
  Cohort* arcani = builder()->SpawnHeroAndUnits(false, 2, 0, CohortStance::Defender);
  Step();
  At(arcani, 0)->Hitted(1e9f, false, nullptr);
  EXPECT_FALSE(UpgradesController::isExtraMoneyActive);
}

TEST_F(CohortSoldierCombatTest, ADeathSoonAfterBleedingFadesTheIconFromWhereItWasThenRemovesTheEffect) {
  CohortSoldier* a = OneEnemy();
  Place(a, {70, 0, 20});
  a->StartBleedEffect();
  engine::Ref<engine::GameObject> effect = a->bleedEffect;
  StatusEffectIcon* icon = effect->GetComponentInChildren<StatusEffectIcon>();
  // After 0.3 s the icon is still partly transparent, between 0.1 and 0.5. A fade that started
  // from full opacity would make it jump brighter at death, so the next step must show a lower
  // alpha.
  RunSeconds(0.3f);
  const float alpha = icon->spriteRenderer->color.a;
  EXPECT_GT(alpha, 0.1f);
  EXPECT_LT(alpha, 0.5f);
  a->Hitted(1e6f, false, nullptr);
  Step();
  EXPECT_LT(icon->spriteRenderer->color.a, alpha);
  // The effect outlives the death by more than 0.85 s and is gone 0.2 s later, so it goes after
  // about 1 s.
  RunSeconds(0.85f);
  EXPECT_NE(effect, nullptr);
  RunSeconds(0.2f);
  EXPECT_EQ(effect, nullptr);
}

}  // namespace
}  // namespace castra
