/*
 * Steps the main scene through battles and checks what charges meanwhile, when an outcome is
 * detected, and what that outcome stores, resets and reports. A test loads the scene, enters a
 * battle through a wave start or a bare ChangeScreen, then either steps until detectedOutcome
 * changes or calls an outcome method such as WinWave directly. A detected outcome takes effect
 * only after a delay in scaled time, so several tests look on both sides of that delay. Settings
 * live in statics and in the prefs store, and loading the scene reads the store, so the order of
 * writing and loading matters.
 */
#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "game/FlowFixture.h"
#include "tavern/TutorialController.h"

namespace castra {
namespace {

using test::FlowTest;

class MainControllerBattleTest : public FlowTest {};

TEST_F(MainControllerBattleTest, PowersAndSpawnBudgetChargeInScaledTimeOnlyWhileABattleRuns) {
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  // Home screen: nothing charges.
  field()->timeSpawn = 0;
  RunSeconds(5);
  EXPECT_EQ(main->timeReloadPowerCounter, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(field()->timeSpawn, 0.0f);

  // Changing the screen alone is enough to start the charging; no wave has been started here, so
  // no enemy or outcome can disturb the figures.
  main->ChangeScreen(WorldScreen::UpgradeStarted, false);
  field()->timeSpawn = 0;
  RunSeconds(10);
  // 0.25 per second at level 0; 0.015 of the budget per second.
  EXPECT_NEAR(main->timeReloadPowerCounter[0], 2.5f, 1e-3f);
  EXPECT_NEAR(main->timeReloadPowerCounter[1], 2.5f, 1e-3f);
  EXPECT_NEAR(main->timeReloadPowerCounter[2], 2.5f, 1e-3f);
  EXPECT_NEAR(field()->timeSpawn, 0.15f, 1e-4f);
  // Ready after 20, 60 and 40 s, then held at the cooldown; the budget stops at 1.
  RunSeconds(10);
  // 20 s x 0.25 fills the first power to its cooldown of 5 exactly, while the third also stands at
  // 5 but needs 10.
  EXPECT_EQ(main->timeReloadPowerCounter[0], 5.0f);
  EXPECT_LT(main->timeReloadPowerCounter[2], 10.0f);
  // The battle is now 40.1 s old: the third power would hold 10.025 and is cut to 10, while the
  // second has about 10 of its 15.
  RunSeconds(20.1f);
  EXPECT_EQ(main->timeReloadPowerCounter[2], 10.0f);
  EXPECT_LT(main->timeReloadPowerCounter[1], 15.0f);
  RunSeconds(20.1f);
  EXPECT_EQ(main->timeReloadPowerCounter, (std::array<float, 3>{5, 15, 10}));
  // After 90.2 s the budget would be 1.353 without its ceiling; it reaches 1 after about 67 s.
  RunSeconds(30);
  EXPECT_EQ(field()->timeSpawn, 1.0f);

  // A frozen game charges nothing.
  main->timeReloadPowerCounter = {0, 0, 0};
  // Counters and budget start from 0 again because they were full, and a full counter could not
  // show an unwanted charge.
  field()->timeSpawn = 0;
  engine::Time::SetTimeScale(0);
  RunSeconds(3);
  // The time scale is set on the class, not on this scene, so it is put back before the test goes
  // on.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(main->timeReloadPowerCounter[0], 0.0f);
  EXPECT_EQ(field()->timeSpawn, 0.0f);
}

TEST_F(MainControllerBattleTest, ChargeRatesFollowTechnologyLevelsAndTheEnemyCitysSpawnRate) {
  PlayerPrefsController::GeneralTechPowers_WarCry = 4;
  PlayerPrefsController::GeneralTechArmy_SpawnCooldown = 10;
  MainController* main = LoadMainScene();
  PlayerPrefsController::GeneralTechPowers_WarCry = 4;  // the load read the store
  PlayerPrefsController::GeneralTechArmy_SpawnCooldown = 10;
  main->ChangeScreen(WorldScreen::DefendStarted, false);
  field()->timeSpawn = 0;
  // Raised above the 1 s step so that the whole second counts as a single frame; the charge after
  // one Step is then the rate per second itself.
  world.time().maximumDeltaTime = 2.0f;
  Step(1.0f);
  // Each level adds 2.5 % to a power's rate and 1 % to the budget's: level 4 gives 0.25 x 1.1 =
  // 0.275, and level 10 gives 0.015 x 1.1 = 0.0165.
  EXPECT_FLOAT_EQ(main->timeReloadPowerCounter[0], 0.25f + 0.25f * 0.025f * 4);
  EXPECT_FLOAT_EQ(field()->timeSpawn, 0.015f + 0.015f * 0.01f * 10);

  main->ChangeScreen(WorldScreen::AttackStarted, false);
  // Despite its name this value works as a multiplier on the spawn rate: 3 gives 0.045 per second.
  // In an attack it applies in place of the player's own level 10 bonus, which is still set here.
  EnemyPrefsController::SoldiersSpawnTime = 3;
  field()->timeSpawn = 0;
  Step(1.0f);
  EXPECT_FLOAT_EQ(field()->timeSpawn, 0.015f * 3);
}

// A saved level far past its table (a damaged or edited store) charges as the top level
// does: at 10^6 the spawn budget would refill within a frame.
TEST_F(MainControllerBattleTest, StoredTechnologyLevelsPastTheirTablesChargeAsTheTopLevel) {
  // The levels must be in the store before the load, because the load is what cuts them to their
  // tables. The three cases are far past the top, one past it, and exactly at it.
  engine::Prefs::SetInt(keys::kGeneralSpawnCooldown, 1000000);
  engine::Prefs::SetInt(keys::kGeneralPowersWarCry, 11);
  engine::Prefs::SetInt(keys::kGeneralPowersArchersShower, 10);
  MainController* main = LoadMainScene();
  EXPECT_EQ(PlayerPrefsController::GeneralTechArmy_SpawnCooldown, ConfigPrefsController::generalArmyMaxUpgrade);
  EXPECT_EQ(PlayerPrefsController::GeneralTechPowers_WarCry, ConfigPrefsController::generalPowerMaxUpgrade);
  EXPECT_EQ(PlayerPrefsController::GeneralTechPowers_ArchersShower, 10);  // the top itself is kept
  EXPECT_TRUE(log.Contains("generalSpawnCooldown = 1000000 is past the last level 25"));
  EXPECT_TRUE(log.Contains("generalPowersWarCry = 11"));
  EXPECT_FALSE(log.Contains("generalPowersArchersShower"));
  main->ChangeScreen(WorldScreen::UpgradeStarted, false);
  field()->timeSpawn = 0;
  world.time().maximumDeltaTime = 2.0f;
  Step(1.0f);
  // Level 25 gives 0.015 x 1.25 = 0.01875 and level 10 gives 0.25 x 1.25 = 0.3125. Uncut, a level
  // of 1000000 would add 150 per second to a budget that ends at 1.
  EXPECT_FLOAT_EQ(field()->timeSpawn, 0.015f + 0.015f * 0.01f * 25);
  EXPECT_FLOAT_EQ(main->timeReloadPowerCounter[0], 0.25f + 0.25f * 0.025f * 10);
}

TEST_F(MainControllerBattleTest, AHomeWaveIsWonOnlyOnceTheScheduleIsSpentAndTheLastEnemyFell) {
  MainController* main = LoadMainScene();
  ASSERT_TRUE(StartNextHomeWave());
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::None);
  // Spend the schedule with the enemies still standing: no outcome.
  for (int i = 0; i < 30 * 120 && waves()->isWavePlaying(); ++i) Step();
  Step();
  ASSERT_FALSE(waves()->isWavePlaying());
  EXPECT_TRUE(MainController::expectingFinishGame);
  // All but one fall: still nothing.
  auto& enemies = field()->cohortsEnemyArray;
  ASSERT_GE(enemies.size(), 1u);
  // Picks the last cohort that still exists as the survivor. The references can be empty, hence
  // the null tests here and in the loops below.
  Cohort* last = nullptr;
  for (auto& ref : enemies)
    if (Cohort* c = ref.get()) last = c;
  for (auto& ref : enemies)
    if (Cohort* c = ref.get(); c && c != last)
      for (auto& s : c->soldiersArray)
        if (s) s->Hitted(1e9f, false, nullptr);
  // Starting at index 1 spares the first soldier, so exactly one cohort with one enemy keeps the
  // wave open.
  for (size_t i = 1; i < last->soldiersArray.size(); ++i)
    if (auto* s = last->soldiersArray[i].get()) s->Hitted(1e9f, false, nullptr);
  Run(10);
  EXPECT_TRUE(MainController::expectingFinishGame);

  KillAllEnemies();
  Step();
  EXPECT_FALSE(MainController::expectingFinishGame);
  // The outcome is detected in the very frame that finds the field clear, and expectingFinishGame
  // drops with it; the rewards come later.
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::WinWave);
  // The outcome path waits 2.5 s of scaled time; the screen is still the running one.
  RunSeconds(2.3f);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
  EXPECT_EQ(PlayerPrefsController::playerWave(), 1);
  // 2.3 s and then 0.3 s bracket the 2.5 s delay: the wave number is still 1 before it and 2 after
  // it.
  RunSeconds(0.3f);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
  EXPECT_EQ(PlayerPrefsController::playerWave(), 2);
  EXPECT_EQ(wavesWon, 1);
  // Only one outcome per battle: nothing more happens however long it runs.
  RunSeconds(5);
  EXPECT_EQ(wavesWon, 1);
}

TEST_F(MainControllerBattleTest, AWonHomeWaveAdvancesSavesAndReports) {
  // Written before the load so that the scene starts at wave 5 with three pandemonium wins already
  // counted.
  engine::Prefs::SetInt(keys::kPlayerWave, 5);
  engine::Prefs::SetInt(ConfigPrefsController::pandemoniumCounterKey, 3);
  MainController* main = LoadMainScene();
  ASSERT_TRUE(StartNextHomeWave());
  // Both flags are raised after the wave has started, so finding them false at the end shows that
  // the win path cleared them.
  ConfigPrefsController::pandemoniumActivated = true;
  UpgradesController::isExtraDamageActive = true;
  RunScheduleOut();
  for (int i = 0; i < 100 && MainController::worldScreen != WorldScreen::Upgrade; ++i) Step();
  ASSERT_EQ(MainController::worldScreen, WorldScreen::Upgrade);

  EXPECT_EQ(StoredInt(keys::kPlayerWave), 6);
  EXPECT_EQ(StoredInt(keys::kPlayerVictories), 1);
  EXPECT_EQ(StoredInt(ConfigPrefsController::pandemoniumCounterKey), 3);  // below wave 14 nothing counts
  EXPECT_FALSE(ConfigPrefsController::pandemoniumActivated);
  EXPECT_FALSE(UpgradesController::isExtraDamageActive);
  EXPECT_EQ(engineFacade->autoSaves, 1);
  ASSERT_EQ(engineFacade->scores.size(), 1u);
  // The leaderboard receives the new wave number, 6, not the wave that was just won.
  EXPECT_EQ(engineFacade->scores[0], (std::pair<long long, int>{6, 0}));
  // Field cleared and rebuilt, gate whole again.
  for (auto& ref : field()->cohortsEnemyArray) EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(main->gateLifeActual, main->gateLife);
  EXPECT_FALSE(main->upgradesController()->gateController()->isDestroyed);

  EXPECT_EQ(analytics->Named("unique", "waves5").size(), 1u);
  // The events differ in which wave they carry: the earnings are reported with the new number, 6,
  // while waves5 and waveCompleted name the finished wave, 5. The 183 money of wave 5 falls in the
  // 50-5000 range.
  auto earn = analytics->Named("custom", "earnSoft");
  ASSERT_EQ(earn.size(), 1u);
  // Every enemy struck down paid its share of the wave's 3 + 36 x 5 money.
  EXPECT_EQ(earn[0].params,
            (IAnalytics::Params{{"softEarnSource", "Waves"}, {"currentWave", "6"}, {"amountRangeSoft", "50-5000"}}));
  auto done = analytics->Named("custom", "waveCompleted");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].params, (IAnalytics::Params{{"lastWave", "5"}}));
}

TEST_F(MainControllerBattleTest, WaveMilestonesAndPromotionEvents) {
  MainController* main = LoadMainScene();
  // The list mixes milestones with near misses. 195 and 200 report but 196 does not, and past 200
  // the milestones thin out: 250 and 1100 stay silent while 1000 reports.
  for (int w : {1, 2, 4, 5, 50, 100, 195, 196, 200, 250, 1000, 1100}) main->TryToSendWaveAnalitic(w);
  std::vector<std::string> sent;
  for (const auto& e : analytics->events) sent.push_back(e.name);
  EXPECT_EQ(sent, (std::vector<std::string>{"waves1", "waves5", "waves50", "waves100", "waves195", "waves200",
                                            "waves1000"}));
  analytics->events.clear();
  // The promotion event follows the wave just won, not the number it advances to, and a count of
  // one shows that winning wave 100 does not send the event of wave 50 again.
  for (int w : {50, 100}) {
    PlayerPrefsController::playerWave(w);
    main->ChangeScreen(WorldScreen::UpgradeStarted, false);
    main->WinWave();
  }
  EXPECT_EQ(analytics->Named("named", "Promo_Wave_50").size(), 1u);
  EXPECT_EQ(analytics->Named("named", "Promo_Wave_100").size(), 1u);
}

TEST_F(MainControllerBattleTest, GateFallingInTheSameFrameAsTheLastEnemyLosesTheWave) {
  // Nonzero pandemonium counters are stored first, so the zeros found after the loss are a real
  // reset.
  engine::Prefs::SetInt(keys::kPlayerWave, 20);
  engine::Prefs::SetInt(ConfigPrefsController::pandemoniumCounterKey, 9);
  engine::Prefs::SetInt(ConfigPrefsController::pandemoniumRepeatedKey, 2);
  MainController* main = LoadMainScene();
  ASSERT_TRUE(StartNextHomeWave());
  // The schedule runs out with one enemy cohort standing; it falls as the gate does.
  for (int i = 0; i < 30 * 200 && (waves()->isWavePlaying() || waves()->waveTimeActual() > 0); ++i) {
    auto& enemies = field()->cohortsEnemyArray;
    // The bound c + 1 < size leaves the last cohort in the array alone. Killing the others in each
    // frame keeps them from the gate while the schedule runs out, and the survivor holds back the
    // victory.
    for (size_t c = 0; c + 1 < enemies.size(); ++c)
      if (Cohort* cohort = enemies[c].get())
        for (auto& s : cohort->soldiersArray)
          if (s) s->Hitted(1e9f, false, nullptr);
    Step();
  }
  Run(3);
  EXPECT_TRUE(MainController::expectingFinishGame);
  // Both the winning and the losing condition are made true before a single Step, so the result
  // shows which is given precedence: the fallen gate.
  KillAllEnemies();
  BreakGate();
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::LoseWave);
  RunSeconds(2.6f);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
  EXPECT_EQ(StoredInt(keys::kPlayerWave), 20);  // the wave number stays
  // The fallback of -1 tells a stored 0 from a key that is missing, so the reset must really have
  // been written.
  EXPECT_EQ(StoredInt(ConfigPrefsController::pandemoniumCounterKey, -1), 0);
  EXPECT_EQ(StoredInt(ConfigPrefsController::pandemoniumRepeatedKey, -1), 0);
  EXPECT_EQ(wavesWon, 0);
  EXPECT_EQ(main->gateLifeActual, main->gateLife);
  EXPECT_FALSE(field()->gateController()->isDestroyed);
  auto failed = analytics->Named("custom", "waveFailed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].params, (IAnalytics::Params{{"currentWave", "20"}}));
  // A lost wave submits a score as well, just as a won one does.
  EXPECT_EQ(engineFacade->scores.size(), 1u);
}

TEST_F(MainControllerBattleTest, AGateLifeThatIsNotANumberCountsAsFallen) {
  MainController* main = LoadMainScene();
  ASSERT_TRUE(StartNextHomeWave());
  // Comparisons such as "life <= 0" are false for NaN, so a plain test would leave the gate
  // standing for good. One frame must be enough to call the wave lost.
  main->gateLifeActual = std::numeric_limits<float>::quiet_NaN();
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::LoseWave);
}

TEST_F(MainControllerBattleTest, OutcomeCounterStepsAndACancelThatLeavesThemWhereTheyWere) {
  using C = ConfigPrefsController;
  // One outcome method with the screen and ad model it runs under, and the values of the three
  // counters expected afterwards. The method is called directly through the member pointer,
  // without the detection delay.
  struct Row {
    const char* name;
    AdModel model;
    void (MainController::*path)();
    WorldScreen screen;
    int video, damage, interstitial;
  };
  // Counters start at 5 each; the damage-video counter of a won wave resets.
  const Row rows[] = {
      {"won wave", AdModel::Android, &MainController::WinWave, WorldScreen::UpgradeStarted, 6, 0, 6},
      {"lost wave", AdModel::Android, &MainController::LoseWave, WorldScreen::UpgradeStarted, 7, 6, 6},
      {"lost wave, no ads", AdModel::NoAds, &MainController::LoseWave, WorldScreen::UpgradeStarted, 7, 6, 5},
      {"won invasion", AdModel::Android, &MainController::WinInvasion, WorldScreen::AttackStarted, 6, 5, 6},
      {"lost invasion", AdModel::Android, &MainController::LoseInvasion, WorldScreen::AttackStarted, 6, 5, 6},
      {"won defence", AdModel::Android, &MainController::WinWaveDefend, WorldScreen::DefendStarted, 6, 5, 6},
      {"lost defence", AdModel::IOS, &MainController::LoseWaveDefend, WorldScreen::DefendStarted, 6, 5, 5},
  };
  MainController* main = LoadMainScene();
  for (const Row& r : rows) {
    // Starting from 5 makes a step up, a reset to 0 and no change distinguishable. A lost home
    // wave moves the video counter by 2, the other outcomes by 1, and the interstitial counter
    // moves only in the rows with the Android model.
    C::adsVideoCounter = C::adsVideoDamageCounter = C::adsInterstitialCounter = 5;
    C::adsVideoDamageCounterSeen = 5;
    C::adsVideoMinWave = 1000;  // no prompt resets the video counter here
    PlayerPrefsController::gameAdModel = r.model;
    main->ChangeScreen(r.screen, false);
    (main->*r.path)();
    EXPECT_EQ(C::adsVideoCounter, r.video) << r.name;
    EXPECT_EQ(C::adsVideoDamageCounter, r.damage) << r.name;
    EXPECT_EQ(C::adsInterstitialCounter, r.interstitial) << r.name;
    EXPECT_EQ(C::adsVideoDamageCounterSeen, r.path == &MainController::WinWave ? 0 : 5) << r.name;
  }
  // The prompt threshold is a static, so it is lowered again before the cancel cases and later
  // tests run.
  C::adsVideoMinWave = 10;
  // The invasion and defence paths loaded the map: back home.
  MainController::worldScreen = WorldScreen::Upgrade;
  // A new load gives a new controller, so the pointer has to be taken again.
  main = LoadMainScene();

  // A cancelled wave: every counter, the rate reminder and the IOS countdown end where they
  // were, while the lost-wave path runs (screen, pandemonium reset, event).
  for (AdModel model : {AdModel::Android, AdModel::IOS}) {
    analytics->events.clear();
    main->ChangeScreen(WorldScreen::Upgrade, false);
    PlayerPrefsController::gameAdModel = model;
    C::adsVideoCounter = 1, C::adsVideoDamageCounter = 1, C::adsInterstitialCounter = 1;
    PlayerPrefsController::rateReminder(3);
    PlayerPrefsController::iOSModelShowInterstitial(9);
    PlayerPrefsController::offerWaveCounter(6);
    PlayerPrefsController::offerWave(2);
    engine::Prefs::SetInt(ConfigPrefsController::pandemoniumCounterKey, 4);
    main->StartWave(WorldScreen::Upgrade);
    RunSeconds(1);
    // The cancel itself adjusts the countdowns at once, which is why the offer count already reads
    // 7 before any time has passed. The lost-wave path follows after its own delay.
    main->CancelWave();
    // The older offer's countdown moves back one wave; the offer's own wave stays.
    EXPECT_EQ(StoredInt(keys::kOfferWaveCount, -1), 7);
    EXPECT_EQ(StoredInt(keys::kCurrentOfferWave, -1), 2);
    EXPECT_FALSE(MainController::expectingFinishGame);
    // The first cancel has already cleared expectingFinishGame. A second one that went through
    // would shift the counters twice and spoil the balance checked below.
    main->CancelWave();  // a second cancel is refused
    // 1.9 s and then 0.2 s bracket a delay of 2 s, shorter than the 2.5 s after a detected
    // home-wave outcome.
    RunSeconds(1.9f);
    EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
    RunSeconds(0.2f);
    EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
    // The extra seconds give a second outcome time to show itself; the counters below and the
    // single waveFailed event rule it out.
    RunSeconds(3);
    // A plain loss would leave 3 here, 2 in the damage counter and, on Android, 2 in the
    // interstitial counter. Ending at 1 means the cancel offset exactly what the loss path adds.
    EXPECT_EQ(C::adsVideoCounter, 1);
    EXPECT_EQ(C::adsVideoDamageCounter, 1);
    EXPECT_EQ(C::adsInterstitialCounter, 1);
    EXPECT_EQ(PlayerPrefsController::rateReminder(), 3);
    EXPECT_EQ(PlayerPrefsController::iOSModelShowInterstitial(), 9);
    EXPECT_EQ(StoredInt(ConfigPrefsController::pandemoniumCounterKey, -1), 0);
    EXPECT_EQ(analytics->Named("custom", "waveFailed").size(), 1u);
    EXPECT_TRUE(log.Contains("no running home wave to cancel"));
  }
}

// Stored counters at an end of the int range stay there: a wave number, a victory count or
// a countdown that wrapped would turn a long game into a negative one.
TEST_F(MainControllerBattleTest, StoredCountersAtTheirLimitStayThereAndSayItOnce) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  MainController* main = LoadMainScene();
  engine::Prefs::SetInt(keys::kPlayerVictories, kMax);
  engine::Prefs::SetInt(ConfigPrefsController::pandemoniumCounterKey, kMax);
  // This counter runs downwards, one per finished wave, so its limit is the smallest int rather
  // than the largest.
  engine::Prefs::SetInt(keys::kWavesOffer, kMin);
  // Two rounds push the same counters against their limits twice, which is what lets the log count
  // below tell one message from one per attempt.
  for (int i = 0; i < 2; ++i) {
    PlayerPrefsController::playerWave(kMax);
    main->ChangeScreen(WorldScreen::UpgradeStarted, false);
    main->WinWave();
    EXPECT_EQ(PlayerPrefsController::playerWave(), kMax);
    EXPECT_EQ(StoredInt(keys::kPlayerWave), kMax);
    EXPECT_EQ(StoredInt(keys::kPlayerVictories), kMax);
    EXPECT_EQ(StoredInt(ConfigPrefsController::pandemoniumCounterKey), kMax);
    EXPECT_EQ(StoredInt(keys::kWavesOffer), kMin);
  }
  // The pandemonium repeat counter, at a wave start that rolls a pandemonium.
  engine::Prefs::SetInt(ConfigPrefsController::pandemoniumRepeatedKey, kMax);
  // A chance above 1 is meant to make the roll succeed whatever number is drawn; the usual 0.3 is
  // put back right after the start.
  ConfigPrefsController::pandemoniumChance = 2;
  main->ChangeScreen(WorldScreen::Upgrade, false);
  main->StartWave(WorldScreen::Upgrade);
  ConfigPrefsController::pandemoniumChance = 0.3f;
  EXPECT_TRUE(ConfigPrefsController::pandemoniumActivated);
  EXPECT_EQ(StoredInt(ConfigPrefsController::pandemoniumRepeatedKey), kMax);
  // A cancel at the countdowns' tops.
  PlayerPrefsController::gameAdModel = AdModel::IOS;
  // A cancel raises these countdowns by one to make up for the wave that will be counted off. At
  // the largest int that addition would overflow, so they must stay put.
  PlayerPrefsController::rateReminder(kMax);
  PlayerPrefsController::offerWaveCounter(kMax);
  PlayerPrefsController::iOSModelShowInterstitial(kMax);
  main->CancelWave();
  EXPECT_EQ(StoredInt(keys::kRateReminder), kMax);
  EXPECT_EQ(StoredInt(keys::kOfferWaveCount), kMax);
  EXPECT_EQ(StoredInt(keys::kShowInterstitial), kMax);

  size_t waveLines = 0;
  // Each comparison adds 0 or 1, so the sum is the number of lines with the message. Contains
  // could not tell one from two.
  for (const auto& line : log.lines) waveLines += line.second.find("playerWave is at its limit 2147483647") != std::string::npos;
  EXPECT_EQ(waveLines, 1u);
  EXPECT_TRUE(log.Contains("waves_offer is at its limit -2147483648"));
  EXPECT_TRUE(log.Contains("rateReminder is at its limit"));
}

TEST_F(MainControllerBattleTest, WaveEndCountdowns) {
  MainController* main = LoadMainScene();
  // The offer countdown falls back to its interval when nothing is stored yet, so the test
  // measures the change from there and not a fixed value.
  const int offers = StoredInt(keys::kWavesOffer, ConfigPrefsController::offerPackInterval);
  PlayerPrefsController::gameAdModel = AdModel::IOS;
  PlayerPrefsController::iOSModelShowInterstitial(1);
  PlayerPrefsController::rateReminder(1);
  main->FinishWave();
  EXPECT_EQ(PlayerPrefsController::iOSModelShowInterstitial(), 0);
  EXPECT_EQ(PlayerPrefsController::rateReminder(), 0);
  // The second call meets two countdowns already at 0, which stay there, while the offer countdown
  // has no such floor and falls by one again.
  main->FinishWave();
  EXPECT_EQ(PlayerPrefsController::iOSModelShowInterstitial(), 0);  // never below 0
  EXPECT_EQ(PlayerPrefsController::rateReminder(), 0);
  EXPECT_EQ(StoredInt(keys::kWavesOffer), offers - 2);
}

TEST_F(MainControllerBattleTest, EveryHomeWaveWonFromFourteenOnCountsTowardsPandemonium) {
  MainController* main = LoadMainScene();
  // The threshold is tested on the number after the win: winning 12 gives 13 and does not count,
  // winning 13 gives 14 and does.
  for (int w : {12, 13, 14, 15}) {
    PlayerPrefsController::playerWave(w);
    main->ChangeScreen(WorldScreen::UpgradeStarted, false);
    main->WinWave();
  }
  EXPECT_EQ(StoredInt(ConfigPrefsController::pandemoniumCounterKey), 3);  // new waves 14, 15 and 16
}

TEST_F(MainControllerBattleTest, AWonWaveAdvancesTheTutorialAtItsWaveSteps) {
  MainController* main = LoadMainScene();
  // In each pair the first number is the step still open, because the steps below it are marked
  // done. With 3, steps 0 to 2 are done, the win completes step 3, and step 4 becomes active.
  for (auto [done, next] : {std::pair{3, 4}, {6, 7}, {11, 12}, {18, 19}}) {
    for (int i = 0; i < 28; ++i) PlayerPrefsController::tutorialSteps[static_cast<size_t>(i)] = i < done;
    main->ChangeScreen(WorldScreen::UpgradeStarted, false);
    main->WinWave();
    EXPECT_EQ(main->tutorialController()->activeStep(), next) << done;
  }
}

// --- Invasions and colony defences --------------------------------------------------------

class InvasionOutcomeTest : public FlowTest {
 protected:
  // Sets the city under attack or defence as statics. It has to run before the main scene is
  // loaded; index 17 is the one the conquest, star and analytics checks use.
  void SetUpCity() {
    EnemyPrefsController::FactionSelected = Faction::Gallic;
    EnemyPrefsController::TerrainSelected = CityTerrain::Beach;
    EnemyPrefsController::WallLvl = 4;
    EnemyPrefsController::LevelIndex = 17;
    EnemyPrefsController::CityDifficultyIndex = 1;
  }
};

TEST_F(InvasionOutcomeTest, AnInvasionIsLostOnceNothingIsLeftToSpawnAndNoLegionaryStandsEvenWhileTheClockRuns) {
  SetUpCity();
  MainController::worldScreen = WorldScreen::Attack;
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  // With no legionary on the field and none to come, the loss is found on the first frame, without
  // waiting for the clock.
  main->StartWave(WorldScreen::Attack);  // nothing in the army: the schedule is empty
  ASSERT_TRUE(waves()->isWavePlaying());
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::LoseInvasion);
  EXPECT_TRUE(waves()->isWavePlaying());
  // Long enough for the delayed loss to be recorded and for the game to return to the map scene.
  RunSeconds(5.6f);
  EXPECT_FALSE(PlayerPrefsController::CitiesConquered[17]);
  EXPECT_EQ(engineFacade->autoSaves, 2);  // the outcome's and the map's (the facade's interval keeps one)
  EXPECT_EQ(world.scenes().activeSceneName(), "MapScene");
  auto failed = analytics->Named("custom", "conquerFailed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].params, (IAnalytics::Params{{"colonyNumber", "17"}, {"currentWave", "1"}}));
}

TEST_F(InvasionOutcomeTest, BreakingTheEnemyGateConquersTheCity) {
  SetUpCity();
  MainController::worldScreen = WorldScreen::Attack;
  MainController* main = LoadMainScene();
  int conquered = 0;
  LanternEventHandler::onConquerCity.AddCallback([&] { ++conquered; });
  main->StartWave(WorldScreen::Attack);
  BreakGate();
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::WinInvasion);
  // 5.9 s and then 0.2 s bracket a delay of 6 s, much longer than that of a home wave. Until it
  // has passed, the city does not count as conquered.
  RunSeconds(5.9f);
  EXPECT_FALSE(PlayerPrefsController::CitiesConquered[17]);
  RunSeconds(0.2f);
  EXPECT_TRUE(PlayerPrefsController::CitiesConquered[17]);
  EXPECT_EQ(StoredInt(IndexedKey(keys::kCitiesConqueredPrefix, 17)), 1);
  EXPECT_EQ(StoredInt(keys::kPlayerVictoriesMap), 1);
  EXPECT_EQ(conquered, 1);
  EXPECT_EQ(analytics->Named("custom", "conquerCompleted").size(), 1u);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::AttackStarted);  // the map writes it anew
}

TEST_F(InvasionOutcomeTest, AHeldColonyGainsAStarAndAFallenGateLosesTheDefence) {
  SetUpCity();
  // The star count is written to memory and to the store so that both agree when the scene is
  // loaded and the win raises it from 1 to 2.
  PlayerPrefsController::CitiesStars[17] = 1;
  engine::Prefs::SetInt(IndexedKey(keys::kCitiesStarsPrefix, 17), 1);
  engine::Prefs::SetInt(IndexedKey(keys::kCitiesConqueredPrefix, 17), 1);
  // Three parallel arrays describe the rebel army: entry i of each gives a cohort's unit type, its
  // number of soldiers and whether it is of the second level, so their lengths must match.
  EnemyPrefsController::ArmySoldiers.assign(18, UnitType::Sword);
  EnemyPrefsController::ArmySoldiersPerCohort.assign(18, 2);
  EnemyPrefsController::AreArmySoldiersSecondLevel.assign(18, false);
  MainController::worldScreen = WorldScreen::Defend;
  MainController* main = LoadMainScene();
  main->StartWave(WorldScreen::Defend);
  // Rebels still to come: no victory even with the field clear.
  KillAllEnemies();
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::None);
  RunScheduleOut();
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::WinWaveDefend);
  RunSeconds(5.6f);
  EXPECT_EQ(PlayerPrefsController::CitiesStars[17], 2);
  EXPECT_EQ(StoredInt(IndexedKey(keys::kCitiesStarsPrefix, 17)), 2);
  auto done = analytics->Named("custom", "defenseCompleted");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].params,
            (IAnalytics::Params{{"difficulty", "1"}, {"colonyNumber", "17"}, {"currentWave", "1"}}));

  // A second defence whose gate falls.
  MainController::worldScreen = WorldScreen::Defend;
  // The scene is loaded afresh for the second defence, which also replaces the controller pointer.
  // The star won before must survive the loss.
  main = LoadMainScene();
  main->StartWave(WorldScreen::Defend);
  BreakGate();
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::LoseWaveDefend);
  RunSeconds(2.6f);
  EXPECT_EQ(PlayerPrefsController::CitiesStars[17], 2);
  EXPECT_EQ(analytics->Named("custom", "defenseFail").size(), 1u);
}

// A defence is won as soon as nothing is left to spawn and no rebel stands, though the
// wave's clock still runs; a home wave waits for its clock.
TEST_F(InvasionOutcomeTest, ADefenceIsWonOnceNothingIsLeftToSpawnAndNoRebelStandsWhileTheClockRuns) {
  SetUpCity();
  EnemyPrefsController::ArmySoldiers.assign(18, UnitType::Sword);
  EnemyPrefsController::ArmySoldiersPerCohort.assign(18, 2);
  EnemyPrefsController::AreArmySoldiersSecondLevel.assign(18, false);
  MainController::worldScreen = WorldScreen::Defend;
  MainController* main = LoadMainScene();
  main->StartWave(WorldScreen::Defend);
  ASSERT_FALSE(waves()->WaveCohortFaction().empty());
  int frames = 0;
  // Clearing the field in each frame while the list of cohorts still to spawn runs empty keeps the
  // rebels away from the gate. The frame limit stops the loop if the list never empties.
  for (; frames < 30 * 600 && !waves()->WaveCohortFaction().empty(); ++frames) {
    KillAllEnemies();
    Step();
  }
  ASSERT_TRUE(waves()->WaveCohortFaction().empty());
  ASSERT_TRUE(waves()->isWavePlaying());
  // More than a second left on the clock means the next Step cannot end the wave by time, so the
  // victory must come from the empty list and field.
  ASSERT_GT(waves()->waveTimeActual(), 1.0f);
  KillAllEnemies();
  Step();
  EXPECT_EQ(main->detectedOutcome(), BattleOutcome::WinWaveDefend);
  EXPECT_TRUE(waves()->isWavePlaying());
}

TEST_F(InvasionOutcomeTest, ACityIndexOutsideTheMapRecordsNothing) {
  SetUpCity();
  // An index beyond the map must be caught before it is used on the city records. The win is
  // logged as naming no city, yet the count of map victories still rises to 1.
  EnemyPrefsController::LevelIndex = 500;
  MainController::worldScreen = WorldScreen::Attack;
  MainController* main = LoadMainScene();
  main->ChangeScreen(WorldScreen::AttackStarted, false);
  main->WinInvasion();
  EXPECT_TRUE(log.Contains("names no city"));
  EXPECT_EQ(StoredInt(keys::kPlayerVictoriesMap), 1);
}

}  // namespace
}  // namespace castra
