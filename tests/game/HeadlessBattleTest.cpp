#include "game/HeadlessBattle.h"

#include <limits>

#include "battle/Cohort.h"
#include "battle/CohortData.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortTemplate.h"
#include "battle/GateController.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class HeadlessBattleTest : public test::TestWorld {
 protected:
  HeadlessBattleTest() { HeadlessBattle::ResetProcessState(); }
  ~HeadlessBattleTest() override { HeadlessBattle::ResetProcessState(); }
};

TEST_F(HeadlessBattleTest, TheReportIsOneJsonLineWithItsFieldsInOrder) {
  BattleReport r;
  r.wave = 60;
  r.outcome = "defeat";
  r.battleSeconds = 81.5;
  r.enemiesKilled = 12;
  r.soldiersLost = 3;
  r.gateLife = 0;
  r.moneyGained = 1234.5f;
  r.experienceGained = 7.25f;
  r.frames = 2445;
  r.money = 99.5f;
  r.playTime = 3600.25f;
  EXPECT_EQ(r.ToJson(),
            "{\"wave\":60,\"outcome\":\"defeat\",\"battle_seconds\":81.50,\"enemies_killed\":12,\"soldiers_lost\":3,"
            "\"gate_life\":0.00,\"money_gained\":1234.50,\"experience_gained\":7.25,\"frames\":2445,"
            "\"money\":99.50,\"play_time\":3600.250}");
}

TEST_F(HeadlessBattleTest, StartsTheAskedWaveOnAFreshStorePastTheTutorial) {
  HeadlessBattle battle({.wave = 12});
  ASSERT_TRUE(battle.Start());
  EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
  EXPECT_EQ(PlayerPrefsController::playerWave(), 12);
  EXPECT_TRUE(PlayerPrefsController::tutorialSteps[27]);
  EXPECT_FALSE(battle.main()->stateWasReset());
  EXPECT_TRUE(log.Contains("WAVE - wave 12 composed"));
  EXPECT_TRUE(battle.StepFrame());
  EXPECT_EQ(battle.autoplayer().spawns(), 0);  // an idle player presses nothing
  EXPECT_TRUE(battle.main()->upgradesController()->cohortsFriendArray.empty());

  EXPECT_FALSE(HeadlessBattle({.wave = -1}).Start());
}

TEST_F(HeadlessBattleTest, ALostBattleReportsItsFiguresAndEndsOnceTheOutcomePathRan) {
  HeadlessBattle battle({.wave = 3, .autoplay = true});
  ASSERT_TRUE(battle.Start());
  MainController* main = battle.main();
  UpgradesController* field = main->upgradesController();
  // The budget starts full: two cohorts at once, then nothing until it charges again.
  battle.StepFrame();
  battle.StepFrame();
  battle.StepFrame();
  EXPECT_EQ(battle.autoplayer().spawns(), 2);
  ASSERT_EQ(field->cohortsFriendArray.size(), 2u);
  EXPECT_EQ(field->cohortsFriendArray[0]->subType, CohortSubType::None);  // the sword button first
  EXPECT_EQ(field->cohortsFriendArray[1]->subType, CohortSubType::Spear);
  for (int i = 0; i < 10; ++i) battle.StepFrame();
  EXPECT_EQ(battle.autoplayer().spawns(), 2);
  EXPECT_LT(field->timeSpawn, 0.5f);

  // Two of ours fall, two kills are paid, then the gate breaks.
  Cohort* ours = field->cohortsFriendArray[0].get();
  ours->soldiersArray[0]->Hitted(1e9f, false, nullptr);
  ours->soldiersArray[1]->Hitted(1e9f, false, nullptr);
  main->KilledEnemy(10, 2);
  main->KilledEnemy(10, 2);
  battle.StepFrame();
  battle.StepFrame();  // counted once however often they are seen
  field->gateController()->Hitted(1e9f);
  int frames = 0;
  while (battle.StepFrame()) ++frames;
  EXPECT_NEAR(frames, 75, 2);  // the lost-wave path runs 2.5 s after the gate fell
  const BattleReport& r = battle.report();
  EXPECT_EQ(r.outcome, "defeat");
  EXPECT_EQ(r.wave, 3);
  EXPECT_EQ(r.gateLife, 0.0f);
  EXPECT_EQ(r.enemiesKilled, 2);
  EXPECT_EQ(r.soldiersLost, 2);
  EXPECT_EQ(r.moneyGained, 20.0f);
  EXPECT_EQ(r.experienceGained, 4.0f);
  EXPECT_EQ(r.frames, 3 + 10 + 3);
  EXPECT_NEAR(r.battleSeconds, r.frames / 30.0, 1e-3);
  EXPECT_EQ(PlayerPrefsController::playerWave(), 3);
  EXPECT_FALSE(battle.StepFrame());
}

// The runner's tutorial-done is stored, so a normal start on the same store after it keeps
// the progress instead of starting a new campaign.
TEST_F(HeadlessBattleTest, ANormalStartAfterABattleKeepsTheProgress) {
  {
    HeadlessBattle battle({.wave = 7});
    ASSERT_TRUE(battle.Start());
    for (int i = 0; i < PlayerPrefsController::kTutorialStepCount; ++i)
      EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kTutorialStepPrefix, i)), 1) << i;
    battle.main()->upgradesController()->gateController()->Hitted(1e9f);
    while (battle.StepFrame()) {
    }
    EXPECT_EQ(battle.report().outcome, "defeat");
  }
  engine::Prefs::SetFloat(keys::kPlayerMoney, 480.0f);
  HeadlessBattle::ResetProcessState();  // a new process on the same store
  ASSERT_FALSE(PlayerPrefsController::forceTutorialDone);
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  Step();
  Step();
  MainController* main = LanternInjector::the().InjectInstance<MainController>();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->stateWasReset());
  EXPECT_EQ(PlayerPrefsController::playerWave(), 7);
  EXPECT_EQ(PlayerPrefsController::playerMoney(), 480.0f);
  EXPECT_FALSE(log.Contains("first start"));
}

// The last wave there is, won: the wave number stays the last one instead of wrapping.
TEST_F(HeadlessBattleTest, WinningTheLastWaveThereIsKeepsItsNumber) {
  constexpr int kLast = std::numeric_limits<int>::max();
  HeadlessBattle battle({.wave = kLast});
  ASSERT_TRUE(battle.Start());
  UpgradesController* field = battle.main()->upgradesController();
  // Every enemy falls as it enters, so nothing reaches the gate.
  do {
    for (auto& ref : field->cohortsEnemyArray)
      if (Cohort* c = ref.get())
        for (auto& s : c->soldiersArray)
          if (CohortSoldier* soldier = s.get()) soldier->Hitted(1e9f, false, nullptr);
  } while (battle.StepFrame());
  EXPECT_EQ(battle.report().outcome, "victory");
  EXPECT_EQ(PlayerPrefsController::playerWave(), kLast);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerWave), kLast);
  EXPECT_TRUE(log.Contains("playerWave is at its limit 2147483647"));
}

TEST_F(HeadlessBattleTest, ABattleThatNeverEndsStopsAtItsTimeLimit) {
  HeadlessBattle battle({.wave = 2, .maxBattleSeconds = 5});
  const BattleReport r = battle.Run();
  EXPECT_EQ(r.outcome, "unfinished");
  EXPECT_EQ(r.frames, 150);
  EXPECT_TRUE(battle.finished());
}

}  // namespace
}  // namespace castra
