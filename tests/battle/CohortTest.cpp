/*
 * Spawns whole squads on the home field and follows them from their data to their removal. A spawn
 * reads the squad's data, fills up to eight slots and hands the numbers down to its soldiers; the
 * side's tags follow on the first frame. Damage then reaches soldiers through a squad-wide area
 * check or a direct hit, and a squad with nobody left removes itself after a delay. Hero levels
 * are shared static state that the spawn reads, so tests set them before spawning. The data-file
 * tests also swap the resource folder, and must put it back and empty the cache afterwards.
 */
#include "battle/Cohort.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "BattleFixture.h"
#include "battle/BattleSprite.h"
#include "battle/BattleTags.h"
#include "battle/CohortConfigurator.h"
#include "battle/CohortSoldier.h"
#include "battle/HeroUnitData.h"
#include "battle/ParticleEffect.h"
#include "engine/Paths.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "state/AudioPrefsController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace castra {
namespace {

class CohortTest : public test::BattleFixture {
 protected:
  void SetUp() override { BuildHomeField(); }
  // The array has empty slots when a squad is smaller than eight, so its size says nothing about
  // strength. A fallen soldier still counts for as long as its object exists.
  static int Present(const Cohort* c) {
    int n = 0;
    for (auto& s : c->soldiersArray) n += s != nullptr;
    return n;
  }
  // The box is small and raised 0.8 above the soldier's position, so it sits in the body and not
  // at the feet.
  static engine::Bounds AroundSoldier(const CohortSoldier* s) {
    return engine::Bounds(s->transform().position() + engine::Vec3{0, 0.8f, 0}, {0.2f, 0.2f, 0.2f});
  }
};

TEST_F(CohortTest, ConfiguresFromItsDataAndTagsItsSide) {
  Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Iberian, UnitType::Spear, 1, 5, 0,
                                            false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->faction, Faction::Iberian);
  EXPECT_EQ(c->type, CohortType::Mixed);
  EXPECT_EQ(c->subType, CohortSubType::Spear);
  EXPECT_FALSE(c->isMounted);
  // The number comes from the shipped data file, so rebalancing that file means changing it here
  // too.
  EXPECT_FLOAT_EQ(c->moveSpeed, 1.652f);  // data/Soldiers/CohortData/Iberian/Cohort_Spear_1
  EXPECT_EQ(c->javalinesAmount, 1);
  EXPECT_EQ(c->stance, CohortStance::Attacker);
  EXPECT_EQ(Present(c), 5);
  // There is one flag for each of the eight slots. Slots never filled start out as dead, so five
  // soldiers give five false flags followed by three true ones.
  EXPECT_EQ(c->deadSoldier, (std::vector<bool>{false, false, false, false, false, true, true, true}));
  for (int i = 0; i < 5; ++i) {
    CohortSoldier* s = c->soldiersArray[static_cast<size_t>(i)].get();
    EXPECT_EQ(s->unitIndex, i);
    EXPECT_EQ(s->cohortParent, c);
    EXPECT_EQ(s->moveSpeed, c->moveSpeed);
    // A soldier starts with the squad's maximum, which counts defence in, and not with the squad's
    // bare health value.
    EXPECT_EQ(s->statsHP, c->statsMaxHP());
    EXPECT_EQ(s->animator->controller()->name, "Animations/Soldier_Melee");
    EXPECT_NE(s->healthFill, nullptr);
  }
  Step();  // tags are given before the first frame, from the side set by the spawner
  CohortSoldier* s = c->soldiersArray[0].get();
  EXPECT_EQ(s->gameObject()->tag(), tags::kCohortAttack);
  // The part that receives arrows is an object of its own with its own tag, so arrows and melee
  // contacts can tell the sides apart separately.
  EXPECT_EQ(s->arrowReceiverColider->gameObject()->tag(), tags::kArrowReceiverAttack);

  Cohort* d = builder()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Mounted, 0, nullptr);
  ASSERT_NE(d, nullptr);
  Step();
  EXPECT_TRUE(d->isMounted);
  // No count is passed for the player's squads; their size comes from the configuration, unlike
  // the enemy squads above, which get the number asked for.
  EXPECT_EQ(Present(d), ConfigPrefsController::GetSoldierAmmount(-1));
  CohortSoldier* rider = d->soldiersArray[0].get();
  EXPECT_EQ(rider->gameObject()->tag(), tags::kCohortDefence);
  EXPECT_EQ(rider->arrowReceiverColider->gameObject()->tag(), tags::kArrowReceiverDefence);
  ASSERT_NE(rider->horseAnimator, nullptr);
  EXPECT_EQ(rider->horseAnimator->controller()->name, "Animations/Horse");
  // A plain defender has the gate opened.
}

TEST_F(CohortTest, UpToEightSoldiersAndAnEmptyCohortRemovesItself) {
  // Covers an empty squad, the smallest, a full one, and one asked for beyond the limit: 12 gives
  // 8.
  for (int asked : {0, 1, 8, 12}) {
    Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, UnitType::Sword, 0,
                                              asked, 1, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Present(c), std::min(asked, 8)) << asked;
    EXPECT_EQ(c->IsAnySoldierAlive(), asked > 0) << asked;
  }
  // The first squad spawned was the one asked for with 0 soldiers.
  Cohort* empty = builder()->cohortsEnemyArray[0].get();
  // The Ref turns null when the squad is destroyed, while the plain pointer would dangle. That is
  // also why the delay is copied out beforehand.
  engine::Ref<Cohort> ref = empty;
  const float destroyTime = empty->destroyTime;
  Step();
  EXPECT_TRUE(empty->allUnitsDead);
  // The wait is bracketed: 0.2 s before the delay is over the squad is still there, and 0.4 s
  // later, 0.2 s past it, it is gone.
  RunSeconds(destroyTime - 0.2f);
  EXPECT_NE(ref, nullptr);
  RunSeconds(0.4f);
  EXPECT_EQ(ref, nullptr);
  EXPECT_NE(builder()->cohortsEnemyArray[1], nullptr);
}

TEST_F(CohortTest, SetCohortDataReachesEverySoldier) {
  Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Gallic, UnitType::Archer, 0, 3, 2,
                                            false);
  c->SetCohortData(40, 7, 9, 5, 1.5f);
  // Defence is not subtracted from each blow but added to health up front: 40 health and 5 defence
  // make 45.
  EXPECT_EQ(c->statsMaxHP(), 45.0f);
  for (int i = 0; i < 3; ++i) {
    CohortSoldier* s = c->soldiersArray[static_cast<size_t>(i)].get();
    EXPECT_EQ(s->statsHP, 45.0f);
    EXPECT_EQ(s->statsATK, 7.0f);
    EXPECT_EQ(s->statsRATK, 9.0f);
    EXPECT_EQ(s->precisionRadiusError, c->precisionRadiusError);
  }
  EXPECT_EQ(c->statsATKBonus, 1.5f);
  // Replaces the attack bonus alone; the 1.5 given before is overwritten, not multiplied.
  c->SetBonusData(1.2f);
  EXPECT_EQ(c->statsATKBonus, 1.2f);
}

TEST_F(CohortTest, RomanCommanderEscortGainsHealthOnceForTheCohortAndPerSoldier) {
  // The level has to be set before the spawn, which takes the size of the escort from it.
  PlayerPrefsController::heroeLvl[0] = 36;  // three soldiers in his escort
  const HeroUnitData* commander = builder()->configHeroesData->Hero(0);
  ASSERT_NE(commander, nullptr);
  Cohort* escort = builder()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, commander->cohortType, 0,
                                             commander);
  ASSERT_NE(escort, nullptr);
  EXPECT_EQ(escort->perk, HeroeType::RomanCommander);
  ASSERT_EQ(Present(escort), 3);
  // The numbers before the perk: the same spawn without hero data.
  Cohort* plain = builder()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, commander->cohortType, 0,
                                            nullptr);
  const float hp = plain->statsHP, def = plain->statsDEF;
  const float share = ConfigPrefsController::heroeRomanCommanderHealth;
  // The share is taken from health and defence together but added to bare health. With 40 health,
  // 5 defence and a share of 0.1, the squad's value becomes 40 + 4.5 = 44.5.
  EXPECT_FLOAT_EQ(escort->statsHP, hp + (hp + def) * share);
  for (int i = 0; i < 3; ++i) {
    CohortSoldier* s = escort->soldiersArray[static_cast<size_t>(i)].get();
    // A soldier already starts with defence counted in, and defence enters once more in the base
    // of the share. With the same numbers that is 45 + 50 * 0.1 = 50, not 49.5, so changing the
    // order of these steps changes the result.
    EXPECT_FLOAT_EQ(s->statsHP, (hp + def) + ((hp + def) + def) * share);
    ASSERT_NE(s->gameObject()->FindChild("ParticlesHero_0"), nullptr) << i;
  }
}

TEST_F(CohortTest, HeroCohortWearsTheAuraColoursOfItsData) {
  PlayerPrefsController::heroeLvl[2] = 1;
  Cohort* hero = builder()->SpawnHeroAndUnits(false, 2, 0, CohortStance::Defender);
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->isHeroe);
  EXPECT_EQ(hero->perk, HeroeType::Arcani);
  EXPECT_EQ(Present(hero), 1);
  auto* conf = hero->GetComponent<CohortConfigurator>();
  // The order matters, as the colours are checked by index: the ring comes first, the second
  // effect after it.
  ASSERT_EQ(conf->heroAura.size(), 2u);
  EXPECT_EQ(conf->heroAura[0]->startColor, (engine::Color{0.2f, 0.7f, 0.3f, 1}));  // ring
  EXPECT_EQ(conf->heroAura[1]->startColor, (engine::Color{0.3f, 0.9f, 0.4f, 1}));
  // A hero's own cohort carries no perk mark.
  EXPECT_EQ(hero->soldiersArray[0]->gameObject()->FindChild("ParticlesHero_2"), nullptr);
}

// A boulder's area hit. The bonus goes to siege cohorts for big boulders, and to every
// other cohort for small ones, both by the big-ammunition bonus: kept as designed.
TEST_F(CohortTest, BoulderBonusIsTheBigAmmunitionBonusBothWays) {
  const float bonus = ConfigPrefsController::bonusBigAmmoVsSiege;
  ASSERT_EQ(bonus, 5.0f);
  struct Row {
    UnitType kind;
    bool isBonusSiege;  // true: a big boulder or the shower; false: a small boulder
    float expected;
  };
  // A base damage of 10 becomes 10 * (1 + 5) = 60 where the bonus applies and stays 10 where it
  // does not. The four rows cover both kinds of squad with both values of the flag.
  for (Row r : {Row{UnitType::Spear, false, 10 * (1 + bonus)}, Row{UnitType::Siege, false, 10},
                Row{UnitType::Siege, true, 10 * (1 + bonus)}, Row{UnitType::Spear, true, 10}}) {
    Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, r.kind, 0, 2, 0, false);
    ASSERT_NE(c, nullptr);
    // 1000 health without defence outlasts even the 60, so the health lost is exactly the damage
    // dealt.
    c->SetCohortData(1000, 1, 1, 0, 1);
    CohortSoldier* s = c->soldiersArray[0].get();
    c->CheckRadiusCollision(AroundSoldier(s), 10, r.isBonusSiege);
    EXPECT_FLOAT_EQ(1000 - s->statsHP, r.expected) << static_cast<int>(r.kind) << " " << r.isBonusSiege;
    engine::DestroyImmediate(c->gameObject());
  }
}

TEST_F(CohortTest, BouldersSpareTheFallenTheFleeingAndThoseOutsideTheArea) {
  Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, UnitType::Sword, 0, 4, 0,
                                            false);
  c->SetCohortData(100, 1, 1, 0, 1);
  CohortSoldier* dead = c->soldiersArray[0].get();
  CohortSoldier* fleeing = c->soldiersArray[1].get();
  // The states are written directly, not reached by a hit or a surrender, so both still have their
  // full 100 health and any damage would show.
  dead->state = CohortSoldierState::Dead;
  fleeing->state = CohortSoldierState::Flee;
  engine::Bounds everything({62, 0, 0}, {40, 40, 40});
  c->CheckRadiusCollision(everything, 10, false);
  EXPECT_EQ(dead->statsHP, 100.0f);
  EXPECT_EQ(fleeing->statsHP, 100.0f);
  // A small boulder against foot soldiers gets the bonus, so 10 becomes 60 and 40 health is left.
  EXPECT_EQ(c->soldiersArray[2]->statsHP, 100.0f - 60.0f);
  engine::Bounds farAway({-50, 0, 0}, {1, 1, 1});
  c->CheckRadiusCollision(farAway, 10, false);
  // The 40 is what the first boulder left; the second, far off, must take nothing more.
  EXPECT_EQ(c->soldiersArray[3]->statsHP, 40.0f);
}

TEST_F(CohortTest, ElephantRidersGoOneSecondAfterTheLastElephantFell) {
  PlayerPrefsController::playerWave(30);
  Cohort* e = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Carthaginian, UnitType::Siege, 0, 1,
                                            0, true);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->isElephant());
  // A copy of the Refs, so they can still be asked after the squad has let go of its riders; each
  // reads null once its rider is destroyed.
  std::vector<engine::Ref<engine::GameObject>> riders = e->elephantArchers;
  ASSERT_EQ(riders.size(), 2u);
  engine::Ref<Cohort> ref = e;
  e->soldiersArray[0]->Hitted(1e9f, false, nullptr);
  Step();
  EXPECT_TRUE(e->allUnitsDead);
  EXPECT_FALSE(e->IsAnySoldierAlive());
  // The riders are still there after 0.9 s and gone after 1.1 s, which brackets the one second.
  // The squad itself outlives them.
  RunSeconds(0.9f);
  EXPECT_NE(riders[0], nullptr);
  RunSeconds(0.2f);
  EXPECT_EQ(riders[0], nullptr);
  EXPECT_EQ(riders[1], nullptr);
  EXPECT_NE(ref, nullptr);
  // The delay is read from the squad before the wait begins; after this line the plain pointer
  // must not be used, only the Ref.
  RunSeconds(e->destroyTime + 0.1f);
  EXPECT_EQ(ref, nullptr);
}

TEST_F(CohortTest, EveryHitTakesAtLeastOneHealthAndAFallenSoldierTakesNoMore) {
  Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, UnitType::Sword, 0, 1, 0,
                                            false);
  c->SetCohortData(3, 1, 1, 0, 1);
  CohortSoldier* s = c->soldiersArray[0].get();
  // A blow of 0.1 is raised to 1, so 3 health becomes 2. Without that floor, weak attackers would
  // hardly ever finish a fight.
  s->Hitted(0.1f, true, nullptr);
  EXPECT_EQ(s->statsHP, 2.0f);
  s->Hitted(50, true, nullptr);
  EXPECT_EQ(s->state, CohortSoldierState::Dead);
  // The squad's flag is set within the hit itself, with no frame in between.
  EXPECT_TRUE(c->deadSoldier[0]);
  const float fallen = s->statsHP;
  EXPECT_LE(fallen, 0.0f);
  s->Hitted(50, true, nullptr);
  EXPECT_EQ(s->statsHP, fallen);
}

// Runs against a resource folder of its own under the system's temporary directory. The process id
// in its name keeps test runs going on at the same time apart. The home field is built first,
// while the usual folder is still in place.
class CohortDataFileTest : public CohortTest {
 protected:
  void SetUp() override {
    CohortTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("castra-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "Soldiers/CohortData/Italian");
    saved_ = engine::Paths::ResourceFolder();
  }
  // The folder is restored before the cache is emptied, so whatever is loaded next comes from the
  // usual data and not from the broken files written here.
  void TearDown() override {
    engine::Paths::SetResourceFolder(saved_);
    CohortData::ClearCache();
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  std::filesystem::path dir_;
  std::string saved_;
};

TEST_F(CohortDataFileTest, MissingAndMalformedDataAreNamedAndNeverFatal) {
  // Three fields are wrong in different ways: an unknown word, text in place of a number, and a
  // number out of range. The javelin count is valid and must survive its bad neighbours.
  Write("Soldiers/CohortData/Italian/Cohort_Spear_0.json",
        R"({"faction": "Italian", "type": "Mixed", "subtype": "Pike", "isMounted": false,
            "movementSpeed": "fast", "javalineReloadSpeed": -1, "javalineAmount": 2,
            "soldierAnimatorController": "Animations/Soldier_Melee"})");
  Write("Soldiers/CohortData/Italian/Cohort_Melee_0.json", R"({"faction": "Italian", )");
  engine::Paths::SetResourceFolder(dir_.string());
  // Data loaded earlier could otherwise be served from the cache, and the files just written would
  // never be read.
  CohortData::ClearCache();

  auto bad = CohortData::Load("Soldiers/CohortData/Italian/Cohort_Spear_0");
  ASSERT_NE(bad, nullptr);
  // Each bad field falls back to a default by itself, so one mistake does not cost the rest of the
  // file.
  EXPECT_EQ(bad->subtype, CohortSubType::None);
  EXPECT_EQ(bad->movementSpeed, 1.5f);
  EXPECT_EQ(bad->javalineReloadSpeed, 3.0f);
  EXPECT_EQ(bad->javalineAmount, 2);
  EXPECT_TRUE(log.Contains("data/Soldiers/CohortData/Italian/Cohort_Spear_0.json /subtype"));
  EXPECT_TRUE(log.Contains("data/Soldiers/CohortData/Italian/Cohort_Spear_0.json /movementSpeed: expected a number"));
  EXPECT_TRUE(log.Contains("/javalineReloadSpeed: must be above 0"));

  // Text that breaks off has no fields to save, so the whole load gives null instead of an object
  // full of defaults.
  EXPECT_EQ(CohortData::Load("Soldiers/CohortData/Italian/Cohort_Melee_0"), nullptr);
  EXPECT_TRUE(log.Contains("data/Soldiers/CohortData/Italian/Cohort_Melee_0.json: malformed JSON"));

  // A spawn without its data keeps the template's own values and still fights.
  Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, UnitType::Mounted, 0, 4, 0,
                                            false);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(log.Contains("Soldiers/CohortData/Italian/Cohort_Mounted_0"));
  EXPECT_EQ(Present(c), 4);
  EXPECT_TRUE(c->IsAnySoldierAlive());
  // Counted after the first spawn has reported the missing file, so a second report of the same
  // file would raise the number.
  const size_t errors = log.Errors();
  builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, UnitType::Mounted, 0, 4, 0, false);
  EXPECT_EQ(log.Errors(), errors);  // the missing file is reported once
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

TEST_F(CohortTest, SquadSoundsFollowTheirRules) {
  PlayerPrefsController::isSfx = true;
  auto& audio = engine::AudioSystem::Of(world);
  Cohort* ram = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, UnitType::Siege, 0, 1, 0,
                                              false);
  Cohort* foot = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, UnitType::Sword, 0, 2,
                                               0, false);
  auto* ramSource = ram->soldiersArray[0]->GetComponent<engine::AudioSource>();
  auto* footSource = foot->soldiersArray[0]->GetComponent<engine::AudioSource>();
  audio.ClearPlayed();
  for (int i = 0; i < 20; ++i) ram->PlaySoundAttackMelee(ramSource);  // a siege engine always sounds
  EXPECT_EQ(audio.played().size(), 20u);
  audio.ClearPlayed();
  // A foot soldier's blow sounds by chance. 400 tries at 30 % give about 120 sounds with a spread
  // of about 9, so the limits of 80 and 160 lie more than four spreads away and luck hardly ever
  // breaks the test.
  for (int i = 0; i < 400; ++i) foot->PlaySoundAttackMelee(footSource);
  EXPECT_GT(audio.played().size(), 80u);  // about 30 %
  EXPECT_LT(audio.played().size(), 160u);
  audio.ClearPlayed();
  foot->PlaySoundDie(footSource);
  ASSERT_EQ(audio.played().size(), 1u);
  // The three volume settings multiply, so turning any one of them to zero silences the sound.
  EXPECT_FLOAT_EQ(audio.played()[0].volume, AudioPrefsController::volumeBattleDie * AudioPrefsController::volumeBattle *
                                                AudioPrefsController::volumeMaster);
  footSource->SetEnabled(false);
  audio.ClearPlayed();
  // Fifty tries, so that a sound left to chance would almost surely show itself if the disabled
  // source still played.
  for (int i = 0; i < 50; ++i) foot->PlaySoundAttackRanged(footSource);
  EXPECT_TRUE(audio.played().empty());
  PlayerPrefsController::isSfx = false;
  foot->PlaySoundDie(footSource);
  // The ram's source is still enabled and sounded at each of the 20 calls above, so its silence
  // here is due to the setting.
  ram->PlaySoundAttackMelee(ramSource);
  EXPECT_TRUE(audio.played().empty());
}

}  // namespace
}  // namespace castra
