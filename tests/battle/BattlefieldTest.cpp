/*
 * Tests the battlefield rules in two stages: first as plain functions fed tables of levels,
 * factions and slots, then through the builder, which turns the saved state into objects in a
 * headless world. The builder tests write the static player or enemy state, set
 * MainController::worldScreen when the field is not the home one, call BuildHomeField and then
 * SetInitialStructure, and read the pieces back. That order matters, since the builder takes its
 * input from the shared state when it builds. The fixture resets this state for each test, so a
 * test sets only the values it depends on.
 */
#include <set>

#include "BattleFixture.h"
#include "battle/BattleTags.h"
#include "battle/BattlefieldRules.h"
#include "battle/CatapultController.h"
#include "battle/CohortSoldier.h"
#include "battle/Cohort.h"
#include "battle/GateController.h"
#include "battle/TowerController.h"
#include "battle/WallArcher.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "tavern/TavernController.h"

namespace castra {
namespace {

using namespace field;

// --- The rules as tables ----------------------------------------------------------------

TEST(BattlefieldRules, HomeWallLookAndHeights) {
  struct Row {
    int level, look;
    float wall, camera;
  };
  // The rows sit on both sides of each step, at 5 and 6, 35 and 36, 95 and 96, so a threshold
  // moved by a single level fails. Level 300 shows that the last look still holds far above its
  // first level.
  for (Row r : {Row{0, 0, 0, 18.5f}, Row{5, 0, 0, 18.5f}, Row{6, 1, 0.71f, 18.75f}, Row{35, 1, 0.71f, 18.75f},
                Row{36, 2, 1.22f, 19.25f}, Row{95, 2, 1.22f, 19.25f}, Row{96, 3, 1.92f, 19.65f},
                Row{300, 3, 1.92f, 19.65f}}) {
    WallLook l = HomeWallLook(r.level);
    // The heights are compared exactly, without a tolerance, so the rule has to return these very
    // constants rather than a value computed close to them.
    EXPECT_EQ(l.wallLvl, r.look) << r.level;
    EXPECT_EQ(l.wallAltitude, r.wall) << r.level;
    EXPECT_EQ(l.cameraAltitude, r.camera) << r.level;
    EXPECT_EQ(HomeWallPath(l.wallLvl), "Walls/WallLvl" + std::to_string(r.look));
  }
}

TEST(BattlefieldRules, EnemyWallHeightsFollowFactionAndSkin) {
  struct Row {
    Faction f;
    int skin;
    float wall, camera;
    const char* path;
  };
  // The skin passes through unchanged as wallLvl, but it does not give the height alone: skin 3
  // stands at 1.22 for the Italian faction and at 1.92 for the Iberian one, and Carthaginian skin
  // 0 is already at 1.92. Look and height must therefore not be derived from each other here.
  for (Row r : {Row{Faction::Italian, 0, 0, 18.5f, "WallsEnemy/WallItLvl0"},
                Row{Faction::Italian, 1, 0.71f, 18.75f, "WallsEnemy/WallItLvl1"},
                Row{Faction::Italian, 3, 1.22f, 19.25f, "WallsEnemy/WallItLvl3"},
                Row{Faction::Gallic, 0, 1.22f, 19.25f, "WallsEnemy/WallGaLvl0"},
                Row{Faction::Iberian, 2, 1.22f, 19.25f, "WallsEnemy/WallIbLvl2"},
                Row{Faction::Iberian, 3, 1.92f, 19.65f, "WallsEnemy/WallIbLvl3"},
                Row{Faction::Carthaginian, 0, 1.92f, 19.65f, "WallsEnemy/WallCaLvl0"}}) {
    WallLook l = EnemyWallLook(r.f, r.skin);
    EXPECT_EQ(l.wallLvl, r.skin);
    EXPECT_EQ(l.wallAltitude, r.wall) << static_cast<int>(r.f) << " " << r.skin;
    EXPECT_EQ(l.cameraAltitude, r.camera);
    EXPECT_EQ(EnemyWallPath(r.f, r.skin), r.path);
  }
  // A faction without enemy walls yields an empty path, the same sign for "nothing to build" that
  // the other path rules use.
  EXPECT_EQ(EnemyWallPath(Faction::Roman, 0), "");
}

// One entry per tower slot, with -1 for a slot that has no tower. Slots need not start at tier 0:
// between levels 143 and 144 the sixth goes from -1 straight to 3, and at level 12 the second
// already stands at tier 1.
TEST(BattlefieldRules, HomeTowerTiersBySlot) {
  using T = std::array<int, 6>;
  struct Row {
    int level;
    T tiers;
  };
  for (const Row& r : {Row{2, {-1, -1, -1, -1, -1, -1}}, Row{3, {0, -1, -1, -1, -1, -1}},
                       Row{7, {0, -1, -1, -1, -1, -1}}, Row{8, {1, -1, -1, -1, -1, -1}},
                       Row{12, {1, 1, -1, -1, -1, -1}}, Row{30, {1, 1, 1, -1, -1, -1}},
                       Row{44, {2, 2, 1, -1, -1, -1}}, Row{68, {2, 2, 2, 2, -1, -1}},
                       Row{88, {2, 2, 2, 2, 2, -1}}, Row{143, {3, 3, 3, 3, 3, -1}},
                       Row{144, {3, 3, 3, 3, 3, 3}}}) {
    EXPECT_EQ(HomeTowerTiers(r.level), r.tiers) << r.level;
  }
  EXPECT_EQ(HomeTowerPath(2), "Towers/Tower_2");
  EXPECT_EQ(EnemyTowerPath(Faction::Gallic, 1), "TowersEnemy/Tower_Gaul_1");
}

TEST(BattlefieldRules, ArcherTiersFillSlotsThenRaiseThem) {
  const int n = 20;
  // Gathers the tier of each slot at one level, so that a comparison covers the whole row and also
  // catches a change in a slot that should have stayed as it was.
  auto tiers = [&](int level) {
    std::vector<int> t;
    for (int i = 0; i < n; ++i) t.push_back(ArcherTier(level, i, n));
    return t;
  };
  // Levels are dealt out one slot at a time. Level 1 fills slot 0 only, level 20 completes the row
  // at tier 0, and level 21 starts the next round by raising slot 0 to tier 1 while the other
  // nineteen stay at 0.
  std::vector<int> lvl1(n, -1);
  lvl1[0] = 0;
  EXPECT_EQ(tiers(1), lvl1);
  EXPECT_EQ(tiers(20), std::vector<int>(n, 0));
  std::vector<int> lvl21(n, 0);
  lvl21[0] = 1;
  EXPECT_EQ(tiers(21), lvl21);
  // One hundred levels over twenty slots make five full rounds, which is tier 4 everywhere and the
  // highest row that can be shown.
  EXPECT_EQ(tiers(100), std::vector<int>(n, 4));
  EXPECT_EQ(tiers(101)[0], -1);  // a sixth tier does not exist: the slot stays empty
  EXPECT_EQ(tiers(0), std::vector<int>(n, -1));
}

TEST(BattlefieldRules, DitchTorchesBannersCatapultsAndGeneral) {
  // With false the path depends on the level's step alone in these cases, 9 and 10 lying on either
  // side of one. With true it also gets an Inverted part and a number taken from the terrain, 3
  // for Cascade and 2 for MountainSnow.
  EXPECT_EQ(TrenchPath(false, 9, CityTerrain::Beach), "Pitch/Trench_0");
  EXPECT_EQ(TrenchPath(false, 10, CityTerrain::Beach), "Pitch/Trench_1");
  EXPECT_EQ(TrenchPath(false, 22, CityTerrain::Beach), "Pitch/Trench_2");
  EXPECT_EQ(TrenchPath(true, 22, CityTerrain::Cascade), "Pitch/Trench_2_Inverted_3");
  EXPECT_EQ(TrenchPath(true, 0, CityTerrain::MountainSnow), "Pitch/Trench_0_Inverted_2");
  struct B {
    bool enemy;
    int level;
    Faction f;
    int look;
    const char* bridge;
    const char* complement;
  };
  // The bridge and its complement change at different levels: at 52 the home bridge is already
  // Bridge_1 while the complement is still that of Bridge_0, and it catches up by 72. At level 9
  // both paths are empty, for home and enemy alike. On the Italian side the look picks the bridge
  // at the same level 10, and Carthaginian cities share the home's Bridge_2 models.
  for (B b : {B{false, 9, Faction::Roman, 0, "", ""},
              B{false, 10, Faction::Roman, 1, "Pitch/Bridge_0", "Pitch/Bridge_0_Complement"},
              B{false, 52, Faction::Roman, 2, "Pitch/Bridge_1", "Pitch/Bridge_0_Complement"},
              B{false, 72, Faction::Roman, 2, "Pitch/Bridge_1", "Pitch/Bridge_1_Complement"},
              B{false, 162, Faction::Roman, 3, "Pitch/Bridge_2", "Pitch/Bridge_2_Complement"},
              B{true, 10, Faction::Italian, 2, "Pitch/Italian_Bridge_1", "Pitch/Italian_Bridge_1_Complement"},
              B{true, 10, Faction::Italian, 1, "Pitch/Italian_Bridge_0", "Pitch/Italian_Bridge_0_Complement"},
              B{true, 40, Faction::Gallic, 0, "Pitch/Gaul_Bridge_0", "Pitch/Gaul_Bridge_0_Complement"},
              B{true, 40, Faction::Iberian, 0, "Pitch/Iberian_Bridge_1", "Pitch/Iberian_Bridge_1_Complement"},
              B{true, 40, Faction::Carthaginian, 0, "Pitch/Bridge_2", "Pitch/Bridge_2_Complement"},
              B{true, 9, Faction::Gallic, 0, "", ""}}) {
    BridgePaths p = Bridges(b.enemy, b.level, b.f, b.look);
    EXPECT_EQ(p.bridge, b.bridge) << b.level;
    EXPECT_EQ(p.complement, b.complement) << b.level;
  }
  // The first argument is the slot and the second the level. Each slot has its own threshold, so
  // stake 0 appears at 16 and torch 1 only at 60, and an empty path means that the slot stays
  // bare.
  EXPECT_EQ(StakePath(0, 15), "");
  EXPECT_EQ(StakePath(0, 16), "Pitch/Stake_0");
  EXPECT_EQ(StakePath(1, 34), "Pitch/Stake_1");
  EXPECT_EQ(StakePath(2, 83), "");
  EXPECT_EQ(TorchPath(0, 13), "");
  EXPECT_EQ(TorchPath(0, 14), "Pitch/Torch_0");
  EXPECT_EQ(TorchPath(1, 59), "");
  EXPECT_EQ(TorchPath(1, 60), "Pitch/Torch_1");
  EXPECT_EQ(BannerPath(17), "Banners/Roman/Flag_0");
  EXPECT_EQ(BannerPath(18), "Banners/Roman/Flag_1");
  EXPECT_EQ(BannerPath(80), "Banners/Roman/Flag_2");
  EXPECT_EQ(HomeCatapultCount(20), 0);
  EXPECT_EQ(HomeCatapultCount(21), 1);
  EXPECT_EQ(HomeCatapultCount(78), 2);
  // The general's anchor is not always the first argument: with 3 it moves from anchor 3 to 4
  // between 149 and 150. In a colony the faction counts as well, so Italian with 3 gives anchor 2
  // while Carthaginian with 0 gives 4.
  EXPECT_EQ(HomeGeneralAnchor(3, 149), 3);
  EXPECT_EQ(HomeGeneralAnchor(3, 150), 4);
  EXPECT_EQ(ColonyGeneralAnchor(Faction::Italian, 3), 2);
  EXPECT_EQ(ColonyGeneralAnchor(Faction::Iberian, 0), 2);
  EXPECT_EQ(ColonyGeneralAnchor(Faction::Carthaginian, 0), 4);
  // The pairs straddle the steps at 15, 25 and 35. The home field test below relies on this with
  // player level 26, which gives General_2.
  for (auto [level, look] : {std::pair{14, 0}, {15, 1}, {24, 1}, {25, 2}, {34, 2}, {35, 3}})
    EXPECT_EQ(GeneralLook(level), look) << level;
  // Each threshold tested counts one level early: 11 reaches index 1 against 12, 39 reaches 2
  // against 40, and 149 reaches 5 against 150. When the second argument is not -1 it takes the
  // place of the first: 30 gives index 1 although 200 is past the last threshold, and with the
  // flag off the result is 0.
  const int t[5] = {12, 40, 80, 120, 150};
  EXPECT_EQ(TavernBackgroundIndex(0, -1, t, 5, false), 0);
  EXPECT_EQ(TavernBackgroundIndex(11, -1, t, 5, false), 1);
  EXPECT_EQ(TavernBackgroundIndex(39, -1, t, 5, false), 2);
  EXPECT_EQ(TavernBackgroundIndex(149, -1, t, 5, false), 5);
  EXPECT_EQ(TavernBackgroundIndex(200, 30, t, 5, false), 0);
  EXPECT_EQ(TavernBackgroundIndex(200, 30, t, 5, true), 1);
  EXPECT_EQ(GetFactionName(Faction::Gallic), "Gaul");
  EXPECT_EQ(GetFactionName(Faction::Roman), "");
  EXPECT_EQ(ScenarioPath(CityTerrain::Beach), "Scenarios/Scenario_4");
  EXPECT_EQ(ScenarioPath(CityTerrain::Cascade), "Scenarios/Scenario_8");
}

// --- The builder on the headless world --------------------------------------------------

class BattlefieldTest : public test::BattleFixture {
 protected:
  // Lists the model path of each standing piece. It is a multiset because several slots can share
  // a model, as with the twenty wall archers, and a plain set would hide a missing or doubled one.
  // A path counts only while its object is alive, so a slot that merely remembers its last path is
  // left out.
  std::multiset<std::string> PiecePaths() {
    std::multiset<std::string> out;
    auto add = [&](const UpgradesController::Piece& p) {
      if (p.object) out.insert(p.lastPath);
    };
    UpgradesController* b = builder();
    add(b->wallPiece());
    add(b->tavernPiece());
    add(b->backgroundPiece());
    add(b->bankPiece());
    for (auto& p : b->archerPieces()) add(p);
    for (auto& p : b->towerPieces()) add(p);
    for (auto& p : b->torchPieces()) add(p);
    for (auto& p : b->bannerPieces()) add(p);
    for (auto& p : b->catapultPieces()) add(p);
    add(b->trenchPiece());
    add(b->bridgePiece());
    add(b->complementPiece());
    for (auto& p : b->stakePieces()) add(p);
    add(b->generalPiece());
    return out;
  }
  // Counts the objects in the whole world, which also catches strays that no piece slot refers to.
  // Objects already on their way out are skipped, so a pending removal does not look like a
  // duplicate.
  size_t LiveObjects() {
    size_t n = 0;
    for (engine::GameObject* g : world.objects()) n += g && !g->destroying();
    return n;
  }
};

TEST_F(BattlefieldTest, HomeFieldFromThePlayersLevels) {
  PlayerPrefsController::WallLvl = 40;
  PlayerPrefsController::ArchersLvl = 25;
  PlayerPrefsController::BankLvl = 3;
  PlayerPrefsController::playerLevel = 26;
  // Ammunition is set for all six towers and both catapults although wall level 40 opens only
  // three and one. The null checks on towers[3] and cats[1] below show that ammunition alone
  // builds nothing.
  PlayerPrefsController::TowerAmmo = {TowerAmmoType::Small, TowerAmmoType::Big, TowerAmmoType::Small,
                                      TowerAmmoType::Big, TowerAmmoType::Big, TowerAmmoType::Big};
  PlayerPrefsController::CatapultAmmo = {CatapultAmmoType::Small, CatapultAmmoType::Big};
  BuildHomeField();
  builder()->SetInitialStructure(false);
  // Most of these follow from wall level 40: it lies in the band of look 2 (36 to 95), past both
  // stakes (16 and 34), past the first torch (14) but short of the second (60), and past the first
  // catapult (21). The bank model comes from its own level 3.
  std::multiset<std::string> expected{"Walls/WallLvl2",      "Scenarios/Tavern_2",   "Bank/bank_3",
                                      "Towers/Tower_2",      "Towers/Tower_1",       "Towers/Tower_1",
                                      "Pitch/Torch_0",       "Banners/Roman/Flag_1", "Banners/Roman/Flag_1",
                                      "Catapults/Catapult_0", "Pitch/Trench_2",      "Pitch/Bridge_0",
                                      "Pitch/Bridge_0_Complement", "Pitch/Stake_0",  "Pitch/Stake_1",
                                      "Soldiers/General/General_2"};
  // 25 archer levels on 20 slots: five at tier 1, fifteen at tier 0.
  for (int i = 0; i < 5; ++i) expected.insert("Soldiers/Roman/WallArcher/WallArcher_1");
  for (int i = 0; i < 15; ++i) expected.insert("Soldiers/Roman/WallArcher/WallArcher_0");
  EXPECT_EQ(PiecePaths(), expected);

  UpgradesController* b = builder();
  EXPECT_EQ(b->wallLvl, 2);
  EXPECT_EQ(b->wallAltitude, 1.22f);
  // The wall's height has to reach what depends on it: the parent of the left archers is raised to
  // the top of the wall and the defence camera moves to its matching height. Otherwise the archers
  // would not stand at the level of the new wall.
  EXPECT_EQ(b->anchors.wallArchersLeftParentTransform->transform().position().y, 1.22f);
  EXPECT_EQ(world.FindWithTag(tags::kCameraDefence)->transform().position().y, 19.25f);
  EXPECT_EQ(b->towerTimeReload, 5.0f);
  ASSERT_NE(b->gateController(), nullptr);
  // Whoever asks the injector for the gate must get the one the builder holds, or the two would
  // work on different gate states.
  EXPECT_EQ(b->gateController(), LanternInjector::the().InjectInstance<GateController>());
  EXPECT_EQ(b->gateController()->gateLevel, 2);
  auto towers = b->towersController();
  ASSERT_NE(towers[0], nullptr);
  EXPECT_EQ(towers[0]->ballistaSelected, TowerAmmoType::Small);
  EXPECT_EQ(towers[0]->statusSets(), 1);
  EXPECT_EQ(towers[3], nullptr);
  auto cats = b->catapultsController();
  ASSERT_NE(cats[0], nullptr);
  EXPECT_EQ(cats[0]->catapultSelected, CatapultAmmoType::Small);
  EXPECT_EQ(cats[1], nullptr);
  // Each piece hangs under its anchor.
  EXPECT_EQ(b->wallPiece().object->parent(), b->anchors.wallTransform.get());
  EXPECT_EQ(b->towerPieces()[1].object->parent(), b->anchors.towersTransform[1].get());
  EXPECT_EQ(b->generalPiece().object->parent(), b->anchors.generalTransform[2].get());
}

TEST_F(BattlefieldTest, BuildingTwiceNeverDuplicates) {
  PlayerPrefsController::WallLvl = 90;
  PlayerPrefsController::ArchersLvl = 60;
  PlayerPrefsController::BankLvl = 0;
  BuildHomeField();
  builder()->SetInitialStructure(false);
  // A frame passes before the baseline is taken, so that work left for the first frame is not
  // mistaken for a change made by the later builds.
  Step();
  const auto paths = PiecePaths();
  const size_t objects = LiveObjects();
  const int created = builder()->piecesCreated();
  for (int i = 0; i < 3; ++i) {
    builder()->SetInitialStructure(false);
    Step();
  }
  EXPECT_EQ(PiecePaths(), paths);
  EXPECT_EQ(LiveObjects(), objects);
  // Equal paths and object counts would also result from tearing everything down and building it
  // again. The two counters rule that out: a repeated build with unchanged levels must keep the
  // existing pieces.
  EXPECT_EQ(builder()->piecesCreated(), created);
  EXPECT_EQ(builder()->piecesDestroyed(), 0);
  EXPECT_EQ(world.FindObjectsOfType<GateController>().size(), 1u);
  // Archer level 60 is three rounds over the twenty slots, so each slot holds an archer and none
  // may appear twice.
  EXPECT_EQ(world.FindObjectsOfType<WallArcher>().size(), 20u);
}

TEST_F(BattlefieldTest, WallLookChangeRecreatesTheWallAndRestartsAGateThatStays) {
  PlayerPrefsController::WallLvl = 5;
  BuildHomeField();
  builder()->SetInitialStructure(false);
  // The reference turns null when its object is destroyed. No frame is stepped between the rebuild
  // and the check, so a removal put off until the end of the frame would fail the test.
  engine::Ref<engine::GameObject> wall5 = builder()->wallPiece().object;
  PlayerPrefsController::WallLvl = 6;
  builder()->SetInitialStructure(false);
  EXPECT_EQ(wall5, nullptr);  // the wall goes at once
  EXPECT_EQ(builder()->wallPiece().lastPath, "Walls/WallLvl1");
  EXPECT_EQ(builder()->anchors.wallArchersRightParentTransform->transform().position().y, 0.71f);
  EXPECT_EQ(world.FindWithTag(tags::kCameraDefence)->transform().position().y, 18.75f);
  EXPECT_EQ(world.FindObjectsOfType<GateController>().size(), 1u);

  engine::Ref<engine::GameObject> wall6 = builder()->wallPiece().object;
  GateController* gate = builder()->gateController();
  // Level 7 has the same look as level 6, so the wall and its gate are kept and no new gate
  // arrives in an intact state. The builder must restore the broken door itself, which is why the
  // door is destroyed before this rebuild.
  gate->DestroyDoor();
  ASSERT_TRUE(gate->isDestroyed);
  const int created = builder()->piecesCreated();
  PlayerPrefsController::WallLvl = 7;
  builder()->SetInitialStructure(false);
  EXPECT_EQ(builder()->wallPiece().object, wall6);
  EXPECT_EQ(builder()->piecesCreated(), created);
  EXPECT_FALSE(gate->isDestroyed);
}

TEST_F(BattlefieldTest, TavernAppearsOnceItsConditionHolds) {
  // The controller exists before the builder runs, because the build that raises the tavern is
  // also expected to leave it initialised and to record the unlock in the player's state.
  engine::GameObject* tavernObject = engine::GameObject::Create("TavernController");
  auto* tavern = tavernObject->AddComponent<TavernController>();
  PlayerPrefsController::WallLvl = 10;
  BuildHomeField();
  builder()->SetInitialStructure(false);
  EXPECT_EQ(builder()->tavernPiece().object, nullptr);
  PlayerPrefsController::WallLvl = 11;  // first threshold 12, minus one
  builder()->SetInitialStructure(false);
  EXPECT_NE(builder()->tavernPiece().object, nullptr);
  EXPECT_TRUE(tavern->initialized);
  EXPECT_TRUE(PlayerPrefsController::isTavernUnlocked());
  const int created = builder()->piecesCreated();
  builder()->SetInitialStructure(false);
  EXPECT_EQ(builder()->piecesCreated(), created);
}

TEST_F(BattlefieldTest, RebuildIsRefusedWhileABattleRuns) {
  BuildHomeField();
  builder()->SetInitialStructure(false);
  const int created = builder()->piecesCreated();
  // The screen value alone marks the running battle. Wall level 100 is far enough from the
  // starting state that a rebuild would need new pieces, so an unchanged counter proves the
  // refusal. The refusal also has to be logged.
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  PlayerPrefsController::WallLvl = 100;
  builder()->SetInitialStructure(true);
  EXPECT_EQ(builder()->piecesCreated(), created);
  EXPECT_TRUE(log.Contains("not rebuilt while a battle runs"));
}

class InvasionFieldTest : public BattlefieldTest {
 protected:
  // The city shared by the invasion and colony tests, to be called before the build. The cohort
  // sizes 4, 12 and 0 are chosen to lie inside, above and below the allowed range. Tests may
  // overwrite single values afterwards, as the colony test does with the faction and the archers.
  void SetUpCity() {
    EnemyPrefsController::FactionSelected = Faction::Gallic;
    EnemyPrefsController::TerrainSelected = CityTerrain::Rocky;
    EnemyPrefsController::WallLvl = 40;
    EnemyPrefsController::WallSkin = 2;
    EnemyPrefsController::TowerAmmo = {TowerAmmoType::Big, TowerAmmoType::Small, TowerAmmoType::Big};
    EnemyPrefsController::CatapultAmmo = {CatapultAmmoType::Small};
    EnemyPrefsController::ArchersAmount = 5;
    EnemyPrefsController::AreArchersSecondLevel = true;
    EnemyPrefsController::AllSoldiersStrengthIndex = 30;
    EnemyPrefsController::PreSoldiersPreSpawn = {UnitType::Spear, UnitType::Archer, UnitType::Mounted};
    EnemyPrefsController::PreSoldiersPerCohort = {4, 12, 0};
    EnemyPrefsController::ArePreSoldiersSecondLevel = {false, true, false};
    PlayerPrefsController::heroeLvl[0] = 5;  // a hero the player owns: not on an invasion's defence
  }
};

TEST_F(InvasionFieldTest, EnemyCityFieldFromItsSetUp) {
  SetUpCity();
  // This value makes the builder read the enemy's state and use the attack anchors. It must be set
  // before SetInitialStructure, as the same call builds a colony when the screen is Defend.
  MainController::worldScreen = WorldScreen::Attack;
  BuildHomeField();
  builder()->SetInitialStructure(true);
  // Skin 2 appears in both the wall and the tower names, and the Rocky terrain gives the trench
  // its ending 1. Since the whole multiset is compared, the tavern, the bank and the Roman banners
  // must also be absent.
  std::multiset<std::string> expected{"WallsEnemy/WallGaLvl2", "TowersEnemy/Tower_Gaul_2", "TowersEnemy/Tower_Gaul_2",
                                      "TowersEnemy/Tower_Gaul_2", "Pitch/Torch_0",          "Catapults/Catapult_0",
                                      "Pitch/Trench_2_Inverted_1", "Pitch/Gaul_Bridge_0",   "Pitch/Gaul_Bridge_0_Complement",
                                      "Pitch/Stake_0",            "Pitch/Stake_1",          "Soldiers/General/General_0"};
  // The number comes from ArchersAmount and the tier from AreArchersSecondLevel, not from dealing
  // out levels as at home.
  for (int i = 0; i < 5; ++i) expected.insert("Soldiers/Gaul/WallArcher/WallArcher_1");
  EXPECT_EQ(PiecePaths(), expected);
  UpgradesController* b = builder();
  EXPECT_EQ(b->wallAltitude, 1.22f);
  EXPECT_EQ(world.FindWithTag(tags::kCameraAttack)->transform().position().y, 19.25f);
  EXPECT_EQ(b->towerPieces()[0].object->parent(), b->anchors.towersAttackTransform[0].get());
  EXPECT_EQ(b->towersController()[1]->ballistaSelected, TowerAmmoType::Small);
  EXPECT_EQ(b->catapultsController()[0]->catapultSelected, CatapultAmmoType::Small);
  EXPECT_EQ(b->generalPiece().object->parent(), b->anchors.generalAttackTransform.get());
  // Every enemy decoration and banner shows on an enemy city.
  for (auto& d : b->gateController()->upgradesArray) EXPECT_TRUE(d->activeSelf());
  for (auto& d : b->gateController()->bannersArray) EXPECT_TRUE(d->activeSelf());
  // The standing defenders: three cohorts, sizes clamped to 1..8, no heroes.
  ASSERT_EQ(b->cohortsEnemyArray.size(), 3u);
  EXPECT_TRUE(b->cohortsFriendArray.empty());
  // The requested 4 stays, 12 is cut to 8, and 0 is raised to 1, so even a cohort asked for with
  // no soldiers has one.
  const int sizes[3] = {4, 8, 1};
  for (size_t i = 0; i < 3; ++i) {
    Cohort* c = b->cohortsEnemyArray[i].get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->stance, CohortStance::Defender);
    EXPECT_EQ(c->faction, Faction::Gallic);
    int alive = 0;
    // Entries of the array may be null, so its length does not give the size of the cohort; only
    // living soldiers are counted.
    for (auto& s : c->soldiersArray) alive += s != nullptr;
    EXPECT_EQ(alive, sizes[i]) << i;
    EXPECT_EQ(c->transform().position(), b->anchors.preSpawnTransform[i]->transform().position());
  }
  // The attackers of an invasion come from the invasion spawn point.
  EXPECT_EQ(b->anchors.attackTransform, b->anchors.attackInvasionTransform);
}

TEST_F(InvasionFieldTest, ColonyFieldUsesTheColonysWallAndSwapsHeroSlots) {
  SetUpCity();
  // The faction changes but skin 2 stays from the shared set-up. The wall is therefore WallCaLvl2,
  // while the general stands at defence anchor 4, as the rule for Carthaginian colonies requires.
  EnemyPrefsController::FactionSelected = Faction::Carthaginian;
  EnemyPrefsController::ArchersLvl = 30;
  EnemyPrefsController::ArchersAmount = 6;
  PlayerPrefsController::heroeSelected = {HeroeType::RomanCommander, HeroeType::Gladiator};
  // Both chosen heroes need a level above zero, so that each of the two slots has an owned hero
  // and the swap can be seen.
  PlayerPrefsController::heroeLvl = {12, 24, 0, 0, 0, 0, 0};
  MainController::worldScreen = WorldScreen::Defend;
  BuildHomeField();
  builder()->SetInitialStructure(true);
  UpgradesController* b = builder();
  EXPECT_EQ(b->wallPiece().lastPath, "WallsEnemy/WallCaLvl2");
  EXPECT_EQ(b->generalPiece().object->parent(), b->anchors.generalTransformDefend[4].get());
  // Colony archers: the colony's level, only on its first slots.
  int archers = 0;
  for (auto& p : b->archerPieces()) archers += p.object != nullptr;
  EXPECT_EQ(archers, 6);
  // The reverse of an invasion: the banner slots are all filled, and the banners belonging to the
  // enemy gate are hidden.
  for (auto& p : b->bannerPieces()) EXPECT_NE(p.object, nullptr);
  for (auto& d : b->gateController()->bannersArray) EXPECT_FALSE(d->activeSelf());
  // The shared set-up still lists three cohorts to place in advance, but they guard a city under
  // invasion and must not appear when the player defends the colony.
  EXPECT_TRUE(b->cohortsEnemyArray.empty());
  // Slot 0 shows the hero of slot 1.
  EXPECT_EQ(b->GetHeroInSlot(0), HeroeType::Gladiator);
  ASSERT_FALSE(b->heroesObject.empty());
  // Only the hero is swapped, not the place: the one taken from slot 1 stands at anchor 0.
  EXPECT_EQ(b->heroesObject[0]->transform().position(), b->anchors.heroesTransform[0]->transform().position());
}

}  // namespace
}  // namespace castra
