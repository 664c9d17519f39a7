/*
 * Runs the main scene inside a headless test world and checks what its start-up, screen changes,
 * waves, tutorial and texts leave behind. A test first writes its preconditions into the saved
 * preferences and the controllers' static fields, because the scene reads them while it is being
 * built. It then loads the scene, steps frames or simulated seconds, and reads the results from
 * controllers found through the injector. The static fields, the signals and the injector outlive
 * a single scene, so the fixture and some tests put them back by hand. Order matters throughout:
 * values set after the load miss the start-up.
 */
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleTags.h"
#include "framework/RecordingAnalytics.h"
#include "interface/TimeController.h"
#include "battle/Cohort.h"
#include "battle/CohortData.h"
#include "battle/CohortTemplate.h"
#include "battle/GateController.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "battle/WaveRoman.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/i18n/Localization.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "interface/MusicController.h"
#include "interface/UILayersController.h"
#include "progression/BankController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/UISelectLanguage.h"
#include "support/TestWorld.h"
#include "ui/GameWindowResources.h"
#include "ui/UIWindowPause.h"
#include "engine/Resources.h"
#include "tavern/TutorialController.h"

namespace castra {
namespace {

// Fixture for the scene tests. Its constructor gives each test the same starting statics and its
// destructor drops the listeners, so a test may set any of them without restoring them.
class MainSceneTest : public test::TestWorld {
 protected:
  MainSceneTest() {
    // Both preference controllers and the two cohort caches keep static data. Without these
    // resets, levels or templates from one test would show up in the next one's scene.
    PlayerPrefsController::ResetToProcessStart();
    EnemyPrefsController::ResetToProcessStart();
    CohortData::ClearCache();
    CohortTemplate::ClearCache();
    MainController::worldScreen = WorldScreen::Upgrade;
    UISelectLanguage::ChangedLanguage = false;
    // Scenes are loaded by name, so the names must be known to this world before a test calls
    // LoadScene.
    RegisterGameScenes(world);
  }
  ~MainSceneTest() override {
    MainController::worldScreen = WorldScreen::Upgrade;
    // The signals are static, while the callbacks added by the tests capture locals such as "seen"
    // by reference. Left in place, they would run in a later test on variables that no longer
    // exist.
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
  }

  // Loads "MainScene": the end of the frame builds it (creation runs), the next frame's
  // start phase runs the start-up before the first frame.
  MainController* LoadMainScene(bool runStart = true) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Callers that use the pointer therefore check it for null themselves.
    EXPECT_TRUE(world.scenes().LoadScene("MainScene"));
    Step();
    // With runStart false the caller gets the scene as creation left it, before the start phase,
    // and must step once more to see the rest.
    if (runStart) Step();
    return LanternInjector::the().InjectInstance<MainController>();
  }
  // A saved game past the tutorial (a store without money is a new campaign).
  static void MarkTutorialDone() {
    // An amount already stored is kept: a test that saves 500 and then calls this still starts
    // with 500. Without the key the save would count as a new campaign.
    if (!engine::Prefs::HasKey(keys::kPlayerMoney)) engine::Prefs::SetFloat(keys::kPlayerMoney, 0.0f);
    // A save of this version: older ones, without a version, are converted at load.
    if (!engine::Prefs::HasKey(keys::kMajorVersion)) engine::Prefs::SetInt(keys::kMajorVersion, 1);
    // The steps are numbered 0 to 27, and each has its own key made from the prefix and its index.
    for (int i = 0; i < 28; ++i) engine::Prefs::SetInt(IndexedKey(keys::kTutorialStepPrefix, i), 1);
  }
};

TEST_F(MainSceneTest, CreationRunsTheStartUpInOrder) {
  std::vector<std::string> seen;
  // This callback runs in the middle of creation, so it can catch the controllers before they
  // register. The lookups return null here, while the same lookup for the main controller succeeds
  // once the frame is over.
  MainController::OnLoadInitialComplete.AddCallback([&] {
    // Step 4: nothing after the load has happened yet.
    seen.push_back("loaded");
    EXPECT_EQ(LanternInjector::the().InjectInstance<BankController>(), nullptr);
    EXPECT_EQ(LanternInjector::the().InjectInstance<GateController>(), nullptr);
    EXPECT_EQ(LanternInjector::the().InjectInstance<MainController>(), nullptr);
  });
  LanternEventHandler::mainSceneStart.AddCallback([&] { seen.push_back("mainSceneStart"); });
  // Stored before the load so that the wall and the gate's life can both be checked against level
  // 12.
  engine::Prefs::SetInt(keys::kWallLvl, 12);
  MarkTutorialDone();

  MainController* main = LoadMainScene(false);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"loaded"});  // before the first frame: nothing more
  EXPECT_EQ(world.targetFrameRate, 30);
  EXPECT_TRUE(world.screenNeverSleeps);
  ASSERT_NE(main->bankController(), nullptr);
  EXPECT_TRUE(main->bankController()->initialized());
  // The field was built from the loaded levels, then the gate's life from the same wall.
  ASSERT_NE(main->upgradesController(), nullptr);
  EXPECT_EQ(main->upgradesController()->wallPiece().lastPath, "Walls/WallLvl1");
  // 100 base life plus 50 for each wall level: 100 + 12 * 50 = 700.
  EXPECT_EQ(main->gateLife, 100.0f + 12.0f * 50.0f);
  EXPECT_EQ(main->gateLifeActual, main->gateLife);
  EXPECT_EQ(main->timeReloadPower, (std::array<float, 3>{5, 15, 10}));
  EXPECT_EQ(main->timeReloadPowerCounter, (std::array<float, 3>{0, 0, 0}));
  ASSERT_NE(main->scenery(), nullptr);
  EXPECT_EQ(main->scenery()->name(), "Scenario_Roman");
  const engine::Quat turned = main->sceneLight->transform().rotation();
  const engine::Quat wanted = engine::Quat::Euler(main->mainLightRotation);
  // A quaternion and its negative describe the same rotation, so the components can't be compared
  // one by one. The absolute dot product of two unit quaternions is 1 when the rotations agree,
  // whichever sign came out.
  EXPECT_NEAR(std::fabs(turned.x * wanted.x + turned.y * wanted.y + turned.z * wanted.z + turned.w * wanted.w), 1.0f,
              1e-5f);

  // The second frame runs the start phase, which fires the signal that was still missing from the
  // list above.
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "mainSceneStart"}));
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
}

TEST_F(MainSceneTest, AFirstStartResetsTheStateEveryTimeExceptAfterALanguageChange) {
  struct Row {
    bool tutorialDone;
    bool languageChanged;
    WorldScreen screen;
    bool reset;
  };
  // A reset needs all three conditions: tutorial unfinished, no language change, and a home screen
  // (Upgrade or UpgradeStarted). Rows two to four each break one of them, and the last row shows
  // that a started home wave still counts as home.
  for (Row r : {Row{false, false, WorldScreen::Upgrade, true}, Row{true, false, WorldScreen::Upgrade, false},
                Row{false, true, WorldScreen::Upgrade, false}, Row{false, false, WorldScreen::Attack, false},
                Row{false, false, WorldScreen::UpgradeStarted, true}}) {
    // Clears the tutorial flags that the second row writes, which would otherwise make the later
    // rows look like finished tutorials.
    engine::Prefs::DeleteAll();
    engine::Prefs::SetFloat(keys::kPlayerMoney, 500.0f);
    if (r.tutorialDone) MarkTutorialDone();
    UISelectLanguage::ChangedLanguage = r.languageChanged;
    MainController::worldScreen = r.screen;
    EXPECT_EQ(MainController::ShouldResetPlayerState("MainScene", r.screen), r.reset);
    // Asking the question also consumes the language flag. The third row sets it to true and finds
    // it false afterwards, so it suppresses a single reset and a second call would answer
    // differently.
    EXPECT_FALSE(UISelectLanguage::ChangedLanguage);
  }
  // The store and the flag are still those of a first start, as in the first row, so the scene
  // name alone turns the answer to false.
  EXPECT_FALSE(MainController::ShouldResetPlayerState("SplashScene", WorldScreen::Upgrade));

  // The reset really starts the saved game over, and analytics hears of it.
  engine::GameObject* services = world.CreateObject("Services");
  // The object has to survive the two scene loads below, since the injector keeps pointing at the
  // analytics component on it.
  services->SetDontDestroyOnLoad(true);
  auto* analytics = services->AddComponent<test::RecordingAnalytics>();
  LanternInjector::the().SetObject<IAnalytics>(analytics);
  engine::Prefs::DeleteAll();
  engine::Prefs::SetFloat(keys::kPlayerMoney, 500.0f);
  MainController::worldScreen = WorldScreen::Upgrade;
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->stateWasReset());
  // The 500 saved before the load is gone, which shows that the reset reached the player's state
  // and not just the flag.
  EXPECT_EQ(PlayerPrefsController::playerMoney(), 0.0f);
  EXPECT_EQ(analytics->tutorialResets, 1);

  engine::Prefs::DeleteAll();
  engine::Prefs::SetFloat(keys::kPlayerMoney, 500.0f);
  MarkTutorialDone();
  main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->stateWasReset());
  EXPECT_EQ(PlayerPrefsController::playerMoney(), 500.0f);
  // The recorder is the same for both loads, so a count that stays at 1 means the second load sent
  // no reset.
  EXPECT_EQ(analytics->tutorialResets, 1);
  // The binding would otherwise outlive this test's world and its component.
  LanternInjector::the().RemoveObject<IAnalytics>();
}

TEST_F(MainSceneTest, PauseOnBlurOnlyWhileABattleRuns) {
  // Walks the raw numbers, including -1, so that the screens expected to answer false are checked
  // along with the three that answer true.
  for (int v : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) {
    MainController::worldScreen = static_cast<WorldScreen>(v);
    EXPECT_EQ(MainController::pauseOnBlurScreen(), v == 1 || v == 3 || v == 5) << v;
  }
}

TEST_F(MainSceneTest, ScreensChangeThroughChangeScreenAndTheGateLifeFollowsTheScreen) {
  MarkTutorialDone();
  engine::Prefs::SetInt(keys::kWallLvl, 10);
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  main->ChangeScreen(WorldScreen::UpgradeStarted, false);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
  // The life is recomputed from the current screen on this call, so it has to follow the screen
  // change.
  main->SetWallLife();
  EXPECT_EQ(main->gateLife, 100.0f);  // a running screen counts wall level 0
  main->ChangeScreen(WorldScreen::Upgrade, true);
  main->SetWallLife();
  // Back on the home screen the stored wall level counts again: 100 + 10 * 50 = 600.
  EXPECT_EQ(main->gateLife, 600.0f);
}

// Sets up an enemy city and an army of 18 slots, then follows the invasion from the placed first
// legion to the end of the countdown. Slots are grouped by six: 0 to 5 form legion 0, 6 to 11
// legion 1 and 12 to 17 legion 2.
TEST_F(MainSceneTest, InvasionScreenUsesTheEnemyScenerySetUpAndSpawnsTheFirstLegion) {
  MarkTutorialDone();
  EnemyPrefsController::FactionSelected = Faction::Iberian;
  EnemyPrefsController::TerrainSelected = CityTerrain::Cascade;
  EnemyPrefsController::WallLvl = 20;
  EnemyPrefsController::WallSkin = 1;
  engine::GameObject* holder = engine::GameObject::Create("Army");
  auto* army = holder->AddComponent<WaveRoman>();
  std::vector<Faction> factions(18, Faction::Roman);
  // ArmyType::None with index -1 marks an empty slot. Just the four slots filled below hold
  // troops, and the empty ones add nothing to the schedule.
  std::vector<ArmyType> types(18, ArmyType::None);
  std::vector<int> indexes(18, -1), levels(18, 0);
  types[0] = ArmyType::Soldier, indexes[0] = static_cast<int>(UnitType::Spear);
  types[2] = ArmyType::Heroe, indexes[2] = 3;  // card 3 is hero 0
  types[7] = ArmyType::Soldier, indexes[7] = static_cast<int>(UnitType::Archer);
  types[13] = ArmyType::Mercenary, indexes[13] = static_cast<int>(UnitType::Sword), factions[13] = Faction::Gallic;
  levels[13] = 1;
  army->SetData(factions, types, indexes, levels);
  PlayerPrefsController::heroeLvl[0] = 12;

  // Must be set before the load, because the start-up picks the scenery, the walls and the source
  // of the wall level by this screen.
  MainController::worldScreen = WorldScreen::Attack;
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->scenery()->name(), "Scenario_8");
  EXPECT_EQ(world.Find("Scenario_Roman"), nullptr);
  EXPECT_EQ(main->upgradesController()->wallPiece().lastPath, "WallsEnemy/WallIbLvl1");
  // The level comes from the enemy city and not from the player's wall: 100 + 20 * 50 = 1100.
  EXPECT_EQ(main->gateLife, 100.0f + 20.0f * 50.0f);
  // Legion 0 (slots 0 and 2: a spear cohort and hero 0 with his escort) stands on the field.
  WaveController* waves = main->waveController();
  ASSERT_NE(waves, nullptr);
  // Slots 7 and 13 are the entries left to come. Legion 0 is already on the field and takes no
  // place in the schedule.
  EXPECT_EQ(waves->schedule().size(), 2u);
  // Times are seconds left on the 60 second countdown, not seconds since the start: 35 means
  // entering after 60 - 35 = 25 seconds, and 10 means after 50.
  EXPECT_EQ(waves->schedule().times()[0], 35.0f);
  EXPECT_EQ(waves->schedule().times()[1], 10.0f);
  // A reference, so the sizes checked further down follow the live array as cohorts enter.
  auto& friends = main->upgradesController()->cohortsFriendArray;
  EXPECT_EQ(friends.size(), 3u);
  EXPECT_FALSE(waves->isWavePlaying());
  // The start button: legion 1 enters 25 s later, legion 2 after 50 s, the countdown ends at 60.
  main->StartWave(WorldScreen::Attack);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::AttackStarted);
  EXPECT_EQ(main->upgradesController()->timeSpawn, 0.0f);
  // Stops just short of the 25 second mark. The next 0.2 seconds cross it, which pins the entry to
  // that moment.
  RunSeconds(24.9f);
  EXPECT_EQ(friends.size(), 3u);
  RunSeconds(0.2f);
  // Fatal on purpose, since the next line indexes the new cohort.
  ASSERT_EQ(friends.size(), 4u);
  EXPECT_EQ(friends[3]->type, CohortType::Ranged);
  RunSeconds(25.0f);
  ASSERT_EQ(friends.size(), 5u);
  EXPECT_EQ(friends[4]->faction, Faction::Gallic);  // the mercenary at his own level
  EXPECT_TRUE(waves->WaveCohortFaction().empty());
  // The clock now stands at about 60.1 seconds, just past the end of the countdown.
  RunSeconds(10.0f);
  EXPECT_FALSE(waves->isWavePlaying());
}

TEST_F(MainSceneTest, ColonyDefenceComposesTheRebelsAndPlacesLegionZero) {
  MarkTutorialDone();
  EnemyPrefsController::FactionSelected = Faction::Italian;
  EnemyPrefsController::TerrainSelected = CityTerrain::Beach;
  EnemyPrefsController::WallLvl = 8;
  EnemyPrefsController::CityDifficultyIndex = 1;
  EnemyPrefsController::ArmySoldiers.assign(18, UnitType::Sword);
  // Slot 12 is the first slot of legion 2. With the six cohorts of legion 0 placed directly, it
  // becomes schedule entry 12 - 6 = 6, which is looked up below.
  EnemyPrefsController::ArmySoldiers[12] = UnitType::Siege;
  EnemyPrefsController::ArmySoldiersPerCohort.assign(18, 3);
  EnemyPrefsController::AreArmySoldiersSecondLevel.assign(18, false);
  MainController::worldScreen = WorldScreen::Defend;
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->scenery()->name(), "Scenario_4");
  WaveController* waves = main->waveController();
  // 18 slots less the six of legion 0 leave 12 entries, and those six are the enemies already on
  // the field.
  EXPECT_EQ(waves->schedule().size(), 12u);
  auto& enemies = main->upgradesController()->cohortsEnemyArray;
  ASSERT_EQ(enemies.size(), 6u);
  for (auto& c : enemies) EXPECT_EQ(c->stance, CohortStance::Attacker);
  // The ram of legion 2 keeps its slot's numbers until it spawns with the city's level.
  WaveEntry ram = waves->schedule().At(6);
  EXPECT_EQ(ram.type, static_cast<int>(UnitType::Siege));
  EXPECT_EQ(ram.time, 10.0f);
  waves->StartWaveDefend();
  // Raises the cap on a frame's length so that the next step can pass 55 seconds in one frame.
  // That single frame has to bring in both remaining legions: 6 + 12 = 18 cohorts.
  world.time().maximumDeltaTime = 100.0f;
  Step(55.0f);
  ASSERT_EQ(enemies.size(), 18u);
  Cohort* rammed = nullptr;
  // The array may hold empty pointers, hence the null check before the type is read.
  for (auto& c : enemies)
    if (c && c->type == CohortType::Siege) rammed = c.get();
  ASSERT_NE(rammed, nullptr);
  EXPECT_EQ(rammed->gameObject()->name(), "BatteringRam_2");
}

TEST_F(MainSceneTest, ReloadingTheSceneLeavesOneOfEverything) {
  MarkTutorialDone();
  engine::Prefs::SetInt(keys::kWallLvl, 50);
  // The first load's controller is not kept, because the second load replaces the scene it belongs
  // to.
  LoadMainScene();
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  Step();
  EXPECT_EQ(world.FindObjectsOfType<MainController>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<GateController>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<UpgradesController>().size(), 1u);
  // The injector must hand out the gate of the new field. A stale binding would still point at the
  // one from the first load.
  EXPECT_EQ(LanternInjector::the().InjectInstance<GateController>(), main->upgradesController()->gateController());
}

TEST_F(MainSceneTest, AWaveStartLogsItsComposedSchedule) {
  MarkTutorialDone();
  engine::Prefs::SetInt(keys::kPlayerWave, 20);
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  main->waveController()->StartWave();
  // Matches fragments of the log instead of whole lines, so the wording around them can change
  // without breaking this test.
  EXPECT_TRUE(log.Contains("WAVE - wave 20 composed"));
  EXPECT_TRUE(log.Contains("army, 19 entries"));
  EXPECT_TRUE(log.Contains("Siege x1"));
}

TEST_F(MainSceneTest, InterruptedRatingRewardIsPaidOnceAtStart) {
  MarkTutorialDone();
  engine::Prefs::SetInt(keys::kRatedGame, 1);
  // This pair of flags stands for a game that was rated but closed before the reward was paid.
  engine::Prefs::SetInt(keys::kRewardPending, 1);
  engine::Prefs::SetInt(keys::kPlayerWave, 10);
  LoadMainScene();
  // MarkTutorialDone stored a balance of 0, so the money after the load is exactly the reward for
  // wave 10.
  EXPECT_EQ(PlayerPrefsController::playerMoney(), static_cast<float>(ConfigPrefsController::GetRateIncome(10)));
  // The default of 1 makes a missing key fail the check: the flag has to be stored as 0, not just
  // absent.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kRewardPending, 1), 0);
  LoadMainScene();
  EXPECT_EQ(PlayerPrefsController::playerMoney(), static_cast<float>(ConfigPrefsController::GetRateIncome(10)));
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// Uses no saved game at all: the defaults alone must lead to the home screen and a first wave that
// can be started and spawned to its end.
TEST_F(MainSceneTest, HeadlessFromAFreshStoreOpensTheHomeScreenAndFightsTheFirstWaveSchedule) {
  LoadMainScene();
  ASSERT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
  ASSERT_TRUE(StartNextHomeWave());
  EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
  EXPECT_TRUE(MainController::expectingFinishGame);
  EXPECT_TRUE(log.Contains("WAVE - wave 1 composed"));
  MainController* main = LanternInjector::the().InjectInstance<MainController>();
  WaveController* waves = main->waveController();
  EXPECT_TRUE(waves->isWavePlaying());
  EXPECT_EQ(main->upgradesController()->timeSpawn, 1.0f);
  // The reload counter starts at 98 percent of 5 seconds, which is 4.9.
  EXPECT_EQ(main->upgradesController()->towerTimeReloadCounter, 5.0f * 0.98f);
  // Counted before the wave runs, to be compared with the cohorts that have entered by the end.
  const size_t entries = waves->schedule().size();
  RunSeconds(waves->waveTime() + 0.5f);
  EXPECT_FALSE(waves->isWavePlaying());
  EXPECT_EQ(main->upgradesController()->cohortsEnemyArray.size(), entries);
  // isWavePlaying covers the spawn countdown alone. It is already false here, yet the spawned
  // enemies still stand on the field and a new start is refused.
  EXPECT_FALSE(StartNextHomeWave());  // the wave runs: no second start
}

TEST_F(MainSceneTest, PandemoniumRollsThirtyPercentOnceEightWavesAreCounted) {
  MarkTutorialDone();
  engine::Prefs::SetInt(keys::kPlayerWave, 30);
  MainController* main = LoadMainScene();
  const std::string counter(ConfigPrefsController::pandemoniumCounterKey);
  const std::string repeated(ConfigPrefsController::pandemoniumRepeatedKey);
  // Makes one independent attempt: the flag is cleared so that an earlier hit can't be counted
  // twice, and the screen goes back to Upgrade because starting a wave leaves it.
  auto startOnce = [&] {
    ConfigPrefsController::pandemoniumActivated = false;
    main->ChangeScreen(WorldScreen::Upgrade, false);
    main->StartWave(WorldScreen::Upgrade);
    return ConfigPrefsController::pandemoniumActivated;
  };
  engine::Prefs::SetInt(counter, 7);
  // At a 30 percent chance, 50 misses in a row would be practically impossible, so this shows that
  // below 8 there is no roll. It also shows that these starts don't raise the counter to 8.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(startOnce());
  engine::Prefs::SetInt(counter, 8);
  int rolled = 0;
  // The expected count is 400 * 0.3 = 120 with a standard deviation of about 9. The limits of 80
  // and 160 lie more than four deviations away, so chance alone hardly ever fails the test.
  for (int i = 0; i < 400; ++i) rolled += startOnce();
  EXPECT_GT(rolled, 80);
  EXPECT_LT(rolled, 160);
  EXPECT_EQ(engine::Prefs::GetInt(repeated, 0), rolled);
  ConfigPrefsController::pandemoniumActivated = false;
}

TEST_F(MainSceneTest, APandemoniumWaveIsComposedLikeAnyOther) {
  MarkTutorialDone();
  MainController* main = LoadMainScene();
  WaveController* waves = main->waveController();
  for (int wave : {14, 20, 30, 47}) {
    ConfigPrefsController::pandemoniumActivated = false;
    // The same seed before both compositions makes them draw the same random numbers. If the flag
    // changed the number or order of draws, the two descriptions would differ.
    world.random().Seed(99);
    waves->StartHomeWave(wave, 28);
    const std::string plain = waves->DescribeSchedule();
    ConfigPrefsController::pandemoniumActivated = true;
    world.random().Seed(99);
    waves->StartHomeWave(wave, 28);
    EXPECT_EQ(waves->DescribeSchedule(), plain) << wave;
  }
  // The flag is static and outlives this scene, so it is put back.
  ConfigPrefsController::pandemoniumActivated = false;
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

TEST_F(MainSceneTest, ScreenChangesRetargetTheMusicAndTheTutorialFreezesThroughTheTimeController) {
  MarkTutorialDone();
  MainController* main = LoadMainScene();
  auto* music = LanternInjector::the().InjectInstance<MusicController>();
  ASSERT_NE(music, nullptr);
  // The home target is remembered instead of written as a number, so the checks hold for whatever
  // volume the home screen uses.
  const float home = music->volumeTarget;
  main->ChangeScreen(WorldScreen::AttackStarted, false);  // quieter while an invasion runs
  EXPECT_LT(music->volumeTarget, home);
  main->ChangeScreen(WorldScreen::Upgrade, true);
  EXPECT_EQ(music->volumeTarget, home);

  engine::GameObject* t = engine::GameObject::Create("Time");
  // The tutorial changes the time scale through this controller, so it has to exist before the
  // first step is activated.
  t->AddComponent<TimeController>();
  TutorialController* tutorial = main->tutorialController();
  tutorial->ActivateStep(2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  tutorial->ActivateStep(3);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The tour shows one instruction at a time: entering a step takes the last step's text away,
// whether the step window was kept by the controller or closed through its message.
TEST_F(MainSceneTest, TheTourShowsOnlyTheCurrentStepsInstruction) {
  engine::GameObject::Create("Time")->AddComponent<TimeController>();
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  TutorialController* tutorial = main->tutorialController();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_EQ(tutorial->activeStep(), 0);
  // Maps each instruction's text back to its step, so that a text found on screen tells which step
  // it belongs to. Steps without a localized text are left out.
  std::map<std::string, int> stepOfText;
  for (int s = 0; s <= 27; ++s)
    if (engine::Localization::Has("TUTORIAL/step_" + std::to_string(s)))
      stepOfText[engine::Localization::Get("TUTORIAL/step_" + std::to_string(s))] = s;
  // Returns one entry per visible text, so an instruction shown twice gives two entries and fails
  // the comparison as surely as a leftover one.
  auto shown = [&] {
    std::vector<int> steps;
    for (engine::ui::Text* t : world.FindObjectsOfType<engine::ui::Text>())
      if (auto it = stepOfText.find(t->text); it != stepOfText.end() && t->isActiveAndEnabled()) steps.push_back(it->second);
    return steps;
  };
  // An ASSERT in here leaves the lambda and not the test, so the checks that follow still run
  // after a failure.
  auto closeMessage = [&](int step) {
    Step();  // the message window takes its slot on the stack before its first frame
    auto* window = engine::ui::UI::FindObjectByName(nullptr, "CanvasTutorial_" + std::to_string(step));
    ASSERT_NE(window, nullptr) << step;
    auto* ok = engine::ui::UI::FindByName<engine::ui::Button>(window, "CloseButton");
    ASSERT_NE(ok, nullptr) << step;
    EXPECT_TRUE(ok->Press()) << step;
  };
  // The steps with a window of their own show its text, the others none.
  const std::set<int> withWindow{0, 1, 2, 4, 5, 7, 8, 10, 12, 13, 15, 16, 19};
  auto expectOnly = [&](int step) {
    EXPECT_EQ(tutorial->activeStep(), step);
    const std::vector<int> expected = withWindow.count(step) ? std::vector<int>{step} : std::vector<int>{};
    EXPECT_EQ(shown(), expected) << "at step " << step;
  };
  expectOnly(0);
  closeMessage(0);  // the message of step 0 leads to step 1
  Step();
  expectOnly(1);
  RunSeconds(1.5f);  // the display's buttons wake after the scene's first second
  expectOnly(1);
  // Step 1 is left by pressing the display's own button, not by a message window or a direct call.
  auto* nextWave = engine::ui::UI::FindByName<engine::ui::Button>(nullptr, "ButtonNextWave");
  ASSERT_NE(nextWave, nullptr);
  EXPECT_TRUE(nextWave->Press());
  Step();
  expectOnly(2);
  for (int step = 3; step <= 19; ++step) {
    // Steps 5 and 11 are reached by closing the messages of steps 4 and 10. The others are
    // activated directly while the previous window may still be open, so both ways of taking the
    // old text away are covered.
    if (step == 5 || step == 11) {
      closeMessage(step - 1);
    } else {
      tutorial->ActivateStep(step);
    }
    Step();
    expectOnly(step);
  }
}

// No text of the home city, its menu windows or the map shows a raw text key, in either
// language: whatever the scenes build is looked up.
TEST_F(MainSceneTest, NoTextOfTheHomeCityOrTheMapShowsARawKey) {
  MarkTutorialDone();
  // Capitals, a slash, then a lower-case letter or digit: "TUTORIAL/step_3" matches, while a
  // counter such as "3/10" does not, for lack of a capital before the slash.
  static const std::regex rawKey(R"re([A-Z][A-Z_]*/[a-z0-9][A-Za-z0-9_]*)re");
  auto rawKeys = [&](const char* where) {
    std::vector<std::string> found;
    for (engine::ui::Text* t : world.FindObjectsOfType<engine::ui::Text>(true))
      if (std::regex_search(t->text, rawKey)) found.push_back(std::string(where) + ": " + t->gameObject()->name() + " \"" + t->text + "\"");
    return found;
  };
  for (const char* language : {"English", "Spanish"}) {
    // Set before the load, so that the texts are looked up in this language as the scene builds
    // them.
    engine::Localization::SetLanguage(language);
    ASSERT_NE(LoadMainScene(), nullptr);
    EXPECT_EQ(rawKeys("MainScene"), std::vector<std::string>{}) << language;
    RunSeconds(1.5f);  // the display's buttons wake after the scene's first second
    auto* layers = LanternInjector::the().InjectInstance<UILayersController>();
    ASSERT_NE(layers, nullptr);
    GameWindowResources::Register();  // the game's set-up registers the pause window
    ASSERT_NE(engine::Resources::Instantiate(UIWindowPause::PATH), nullptr);
    RunSeconds(0.5f);
    EXPECT_EQ(rawKeys("pause"), std::vector<std::string>{}) << language;
    // Closes the pause window first, so that the onBaseLayer check below tells of the button's own
    // window.
    layers->CloseAllLayers(false);
    for (const char* button : {"ButtonStore", "ButtonInventory", "ButtonGeneral", "ButtonUnits"}) {
      auto* b = engine::ui::UI::FindByName<engine::ui::Button>(nullptr, button);
      ASSERT_NE(b, nullptr) << button;
      EXPECT_TRUE(b->Press()) << button;
      RunSeconds(0.5f);
      // Without this check a button that opens nothing would pass, because the search would just
      // read the home city's texts again.
      EXPECT_FALSE(layers->onBaseLayer()) << button << " opened no window";
      EXPECT_EQ(rawKeys(button), std::vector<std::string>{}) << language;
      layers->CloseAllLayers(false);
      Step();
    }
    ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
    // One frame builds the map and the next runs its start phase, as with the main scene.
    Step();
    Step();
    EXPECT_EQ(rawKeys("MapScene"), std::vector<std::string>{}) << language;
  }
  engine::Localization::SetLanguage("English");
}

}  // namespace
}  // namespace castra
