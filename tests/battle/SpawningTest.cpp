/*
 * Checks how the battlefield's builder turns spawn requests into cohorts: where they stand, which
 * template, statistics and headcount they get, and what they cost. The tests set static state
 * first (screen, hero levels, technology, wave), then call the Spawn functions and read the
 * returned cohort, or the builder's arrays for an escort, which is not returned. The current
 * screen matters throughout, since it changes ranks, prices, enemy formulas and hero slots, so it
 * must be set before the spawn it is meant for. Expected statistics come from the
 * ConfigPrefsController formulas, so the tests pin which arguments are used, not the balance
 * figures.
 */
#include <cmath>

#include "BattleFixture.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/GateController.h"
#include "battle/HeroUnitData.h"

namespace castra {
namespace {

class SpawningTest : public test::BattleFixture {
 protected:
  void SetUp() override {
    BuildHomeField();
    builder()->SetInitialStructure(false);
  }
  engine::Vec3 P() const { return builder()->anchors.attackTransform->transform().position(); }
  // Slots of soldiersArray may be empty, so its size is not the headcount; only the slots that
  // still refer to a soldier count.
  static int Present(const Cohort* c) {
    int n = 0;
    for (auto& s : c->soldiersArray) n += s != nullptr;
    return n;
  }
  static float Yaw(const Cohort* c) { return c->transform().rotation().EulerAngles().y; }
};

TEST_F(SpawningTest, LanesAndRanksOfAttackersByPosition) {
  struct Row {
    int position;
    float playerDz, playerDx, enemyDz, enemyDx, colonyEnemyDx;
  };
  // For the player, position % 3 picks the lane (z -4, 0, 4) and position / 3 the rank (x 0 or 4):
  // position 5 stands at x +4, z +4. Enemies number their lanes from the centre (z 0, -4, 4), so
  // position 0 is a different lane for each side.
  const Row rows[] = {{0, -4, 0, 0, 0, 0}, {1, 0, 0, -4, 0, 0}, {2, 4, 0, 4, 0, 0},
                      {3, -4, 4, 0, 0, 4}, {4, 0, 4, -4, 0, 4}, {5, 4, 4, 4, 0, 4}};
  for (const Row& r : rows) {
    Cohort* legion = builder()->SpawnUnitRoman(false, r.position, CohortStance::Attacker, Faction::Roman,
                                               UnitType::Sword, 0, nullptr);
    Cohort* enemy = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Gallic, UnitType::Sword, 0, 2,
                                                  r.position, false);
    ASSERT_NE(legion, nullptr);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(legion->transform().position(), P() + engine::Vec3(r.playerDx, 0, r.playerDz)) << r.position;
    EXPECT_EQ(enemy->transform().position(), P() + engine::Vec3(r.enemyDx, 0, r.enemyDz)) << r.position;
    // A half turn may be read back as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(Yaw(legion)), 180.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(Yaw(enemy)), 180.0f, 1e-3f);
  }
  // The back rank of enemies exists only on the colony screens; the initial army stands
  // 10 further back; an attacking hero 1 ahead of his escort.
  MainController::worldScreen = WorldScreen::DefendStarted;
  for (const Row& r : rows) {
    Cohort* enemy = builder()->SpawnUnitBarbarian(true, CohortStance::Attacker, Faction::Gallic, UnitType::Sword, 0, 2,
                                                  r.position, false);
    // The first argument, true, marks the initial army. Position 5 gives x 4 - 10 = -6 and z +4
    // from the anchor.
    EXPECT_EQ(enemy->transform().position(), P() + engine::Vec3(r.colonyEnemyDx - 10, 0, r.enemyDz)) << r.position;
  }
  MainController::worldScreen = WorldScreen::AttackStarted;
  PlayerPrefsController::heroeLvl[1] = 24;
  // Position 4 is the middle lane of the second rank, x +4. The escort takes that place and the
  // hero stands at 4 - 1 = 3.
  Cohort* hero = builder()->SpawnHeroAndUnits(false, 1, 4, CohortStance::Attacker);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->transform().position(), P() + engine::Vec3(4 - 1, 0, 0));
  // Only the hero's cohort is returned. The escort joins the friendly array after him, so it is
  // the last entry.
  Cohort* escort = builder()->cohortsFriendArray.back().get();
  EXPECT_EQ(escort->transform().position(), P() + engine::Vec3(4, 0, 0));
}

TEST_F(SpawningTest, DefendersStandAtTheGateHeroesAtTheirAnchorsAndEscortsBeyond) {
  Cohort* d = builder()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Spear, 0, nullptr);
  EXPECT_EQ(d->transform().position(), builder()->anchors.defenceTransform->transform().position());
  EXPECT_NEAR(Yaw(d), 0.0f, 1e-3f);
  Step();
  EXPECT_TRUE(builder()->gateController()->isOpen);  // a plain defender has the gate opened

  PlayerPrefsController::heroeLvl[4] = 30;
  // The second argument indexes heroeLvl, the third picks the anchor in heroesTransform.
  Cohort* hero = builder()->SpawnHeroAndUnits(false, 4, 1, CohortStance::Defender);
  ASSERT_NE(hero, nullptr);
  const engine::Vec3 anchor = builder()->anchors.heroesTransform[1]->transform().position();
  EXPECT_EQ(hero->transform().position(), anchor);
  Cohort* escort = builder()->cohortsFriendArray.back().get();
  EXPECT_EQ(escort->transform().position(), anchor + engine::Vec3(2.5f, 0, 0));
  // A hero's type is one above his index in heroeLvl: index 4 gives type 5. The escort carries it
  // as its perk.
  EXPECT_EQ(escort->perk, static_cast<HeroeType>(5));
  EXPECT_EQ(Present(escort), 2);  // level 30: 30 div 12
  EXPECT_EQ(builder()->heroesObject.back().get(), hero->gameObject());
  EXPECT_TRUE(hero->isHeroe);
  EXPECT_EQ(Present(hero), 1);
}

TEST_F(SpawningTest, TheTroopSpawnBudgetPaysForPlainSpawnsOnTheRunningDefenceScreens) {
  UpgradesController* b = builder();
  MainController::worldScreen = WorldScreen::Upgrade;
  b->StartWave();
  // StartWave refills the budget to 1, and each paying spawn takes 0.5, so two troops use it up.
  EXPECT_EQ(b->timeSpawn, 1.0f);
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  b->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Sword, 0, nullptr);
  EXPECT_EQ(b->timeSpawn, 0.5f);
  b->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Archer, 0, nullptr);
  EXPECT_EQ(b->timeSpawn, 0.0f);
  // Escorts come free.
  PlayerPrefsController::heroeLvl[0] = 12;
  // Level 12 is the first that gives an escort a soldier (12 div 12 = 1), so this is not free
  // merely for want of troops.
  b->SpawnHeroAndUnits(false, 0, 0, CohortStance::Defender);
  EXPECT_EQ(b->timeSpawn, 0.0f);

  struct Row {
    WorldScreen screen;
    float start, afterRoman, afterSally;
  };
  // Only the DefendStarted row charges the Roman: 1 to 0.5, then the sally takes it to 0. On
  // Upgrade he is free and the sally leaves 0.5. AttackStarted begins at 0 and the sally brings it
  // to -0.5, so the budget is not held at zero.
  for (Row r : {Row{WorldScreen::DefendStarted, 1, 0.5f, 0.0f}, Row{WorldScreen::AttackStarted, 0, 0, -0.5f},
                Row{WorldScreen::Upgrade, 1, 1, 0.5f}}) {
    MainController::worldScreen = r.screen;
    b->StartWave();
    EXPECT_EQ(b->timeSpawn, r.start) << ToString(r.screen);
    b->SpawnUnitRoman(false, 0, r.screen == WorldScreen::AttackStarted ? CohortStance::Attacker : CohortStance::Defender,
                      Faction::Roman, UnitType::Sword, 0, nullptr);
    EXPECT_EQ(b->timeSpawn, r.afterRoman) << ToString(r.screen);
    // A sally of the defending city always pays.
    b->SpawnUnitBarbarian(false, CohortStance::Defender, Faction::Gallic, UnitType::Spear, 0, 3, 0, false);
    EXPECT_EQ(b->timeSpawn, r.afterSally) << ToString(r.screen);
  }
}

TEST_F(SpawningTest, PlayerTroopsTakeTheirTierAndStatisticsFromTheTechnologyTree) {
  PlayerPrefsController::UnitsTechSpear = {3, 3, 2, 0, 0, 0, 0};  // tier 2, sub-level 2
  PlayerPrefsController::playerLevel = 9;                         // thresholds 2, 5, 8 reached
  Cohort* c = builder()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Spear, 0, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name(), "BaseGroundCohort");
  // The last two arguments are tier and sub-level, both 2 from the tree above.
  EXPECT_EQ(c->statsHP, ConfigPrefsController::GetUnitsRomanHealth(CohortType::Mixed, CohortSubType::Spear, 2, 2));
  EXPECT_EQ(c->statsATK, ConfigPrefsController::GetUnitsRomanAttack(CohortType::Mixed, CohortSubType::Spear, 2, 2));
  EXPECT_EQ(c->statsDEF, ConfigPrefsController::GetUnitsRomanDefence(CohortType::Mixed, CohortSubType::Spear, 2, 2));
  EXPECT_EQ(c->statsATKBonus, 1.0f);
  EXPECT_EQ(Present(c), 5);
  for (auto& s : c->soldiersArray)
    if (s) {
      EXPECT_EQ(s->statsHP, c->statsMaxHP());
    }
  // A mercenary keeps its own level but the sub-level comes from the player's tree.
  Cohort* m = builder()->SpawnUnitRoman(false, 0, CohortStance::Attacker, Faction::Gallic, UnitType::Spear, 1, nullptr);
  EXPECT_EQ(m->faction, Faction::Gallic);
  // Level 1 was asked for, and the tree's entry at index 1 is 3, which gives the pair 1, 3.
  EXPECT_EQ(m->statsHP, ConfigPrefsController::GetUnitsRomanHealth(CohortType::Mixed, CohortSubType::Spear, 1, 3));

  struct Tier {
    std::vector<int> tree;
    int index;
  };
  // An entry of 3 opens the next tier, so {3, 0, 0} gives 1. A full tree stays on its last index
  // instead of running past the end, {2, 3, 1} gives 2 although its first entry is unfinished, and
  // an empty tree gives 0.
  for (const Tier& t : {Tier{{}, 0}, Tier{{0, 0, 0}, 0}, Tier{{3, 0, 0}, 1}, Tier{{3, 3, 3}, 2}, Tier{{2, 3, 1}, 2},
                        Tier{{9, 9, 9, 9}, 3}})
    EXPECT_EQ(UpgradesController::GetUnitTechIndex(t.tree), t.index);
}

TEST_F(SpawningTest, EnemiesTakeTheWaveFormulasAndElephantsAndRamsTheirOwnTemplates) {
  // On the home screen the wave (30) and the soldier count (60) drive the enemy's statistics; the
  // level passed to the spawn does not enter the expected values.
  PlayerPrefsController::playerWave(30);
  WaveController::amountSoldiers = 60;
  Cohort* c = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Iberian, UnitType::Mounted, 1, 4, 0,
                                            false);
  EXPECT_EQ(c->statsHP, ConfigPrefsController::GetUnitsBarbarianHealth(CohortType::Mixed, CohortSubType::Mounted, 30, 60));
  EXPECT_EQ(c->statsATK, ConfigPrefsController::GetUnitsBarbarianAttack(CohortType::Mixed, CohortSubType::Mounted, 30, 60));
  EXPECT_EQ(c->statsDEF, 0.0f);
  EXPECT_EQ(Present(c), 4);

  // A home wave's siege entry with the hero flag is an elephant of one soldier.
  Cohort* e = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Carthaginian, UnitType::Siege, 1, 5,
                                            0, true);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->gameObject()->name(), "WarElephant_1");
  EXPECT_EQ(e->type, CohortType::Siege);
  EXPECT_EQ(e->statsHP, ConfigPrefsController::GetUnitsBarbarianHealth(CohortType::Siege, CohortSubType::Mounted, 30, 60));
  EXPECT_EQ(Present(e), 1);
  Cohort* ram = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Gallic, UnitType::Siege, 2, 5, 0,
                                              false);
  EXPECT_EQ(ram->gameObject()->name(), "BatteringRam_2");

  // A colony's siege rebel: the city's difficulty + 1, a ram even with the hero flag.
  MainController::worldScreen = WorldScreen::DefendStarted;
  // Difficulty 0 gives BatteringRam_1 although level 3 is passed. The health comes from the
  // scenario formula with the strength index 7, not from the wave.
  EnemyPrefsController::CityDifficultyIndex = 0;
  EnemyPrefsController::AllSoldiersStrengthIndex = 7;
  Cohort* rebel = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Gallic, UnitType::Siege, 3, 5, 0,
                                                true);
  EXPECT_EQ(rebel->gameObject()->name(), "BatteringRam_1");
  EXPECT_EQ(rebel->statsHP,
            ConfigPrefsController::GetUnitsScenarioBarbarianHealth(CohortType::Siege, CohortSubType::None, 7));
}

TEST_F(SpawningTest, HeroRespawnFillsEmptySlotsClearsTheFriendlySideAndSwapsOnColonies) {
  UpgradesController* b = builder();
  // The type is the index + 1, so index 5 (level 40) is Vesta, the last one owned. Indices 0, 4
  // and 6 are at level 0 and not owned.
  PlayerPrefsController::heroeLvl = {0, 5, 3, 11, 0, 40, 0};  // Gladiator, Arcani, Barbarian commander, Vesta
  PlayerPrefsController::heroeSelected = {HeroeType::None, HeroeType::Arcani};
  // Held by Ref so that its removal by SetHeroes can be seen below.
  engine::Ref<Cohort> stray =
      b->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Sword, 0, nullptr);
  b->SetHeroes();
  // Slot 0 takes the last owned hero not in slot 1.
  EXPECT_EQ(PlayerPrefsController::heroeSelected[0], HeroeType::Vesta);
  EXPECT_TRUE(UpgradesController::isExtraMoneyActive);
  Step();
  EXPECT_EQ(stray, nullptr);
  ASSERT_EQ(b->cohortsFriendArray.size(), 4u);  // two heroes, two escorts
  EXPECT_EQ(b->heroesObject.size(), 2u);
  // Arcani is below level 12: his escort holds nobody.
  Cohort* arcaniEscort = b->cohortsFriendArray[3].get();
  EXPECT_EQ(arcaniEscort->perk, HeroeType::Arcani);
  EXPECT_EQ(Present(arcaniEscort), 0);
  EXPECT_FALSE(arcaniEscort->IsAnySoldierAlive());
  // Respawning again leaves one of each.
  b->SetHeroes();
  Step();
  EXPECT_EQ(b->cohortsFriendArray.size(), 4u);
  // The array alone could read 4 while the earlier cohorts still stood in the world, so the world
  // is counted too.
  EXPECT_EQ(world.FindObjectsOfType<Cohort>().size(), 4u);

  MainController::worldScreen = WorldScreen::Defend;
  // heroeSelected still holds Vesta in slot 0 and Arcani in slot 1; on the Defend screen the slots
  // are read the other way round.
  EXPECT_EQ(b->GetHeroInSlot(0), HeroeType::Arcani);
  EXPECT_EQ(b->GetHeroInSlot(1), HeroeType::Vesta);
}

}  // namespace
}  // namespace castra
