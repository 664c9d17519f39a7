// The tavern's calendar: unlocking, drawing and restoring missions, rewards, notification.
#include <algorithm>

#include "engine/Prefs.h"
#include "framework/LanternEventHandler.h"
#include "state/PrefsKeys.h"
#include "tavern/AbstractChallengeCondition.h"
#include "tavern/UpgradeWallChallengeCondition.h"
#include "TavernFixture.h"

namespace castra::test {
namespace {

// Tests both store this as currentChallenge and use it to index the controller's challenges, so it
// must change whenever the order of that list does.
constexpr int kWallMission = 6;  // index of the wall condition in the game's list

class TavernControllerTest : public TavernTest {};

// Two routes unlock the tavern, wall level and player wave, and each is tried while the other is
// out of reach. Level 10 stays locked and level 11 opens.
TEST_F(TavernControllerTest, LockedUntilWallOrWaveThenStaysUnlocked) {
  PlayerPrefsController::WallLvl = 10;
  EXPECT_FALSE(TavernController::CheckCondition());
  TavernController* tavern = MakeTavern();
  // Initialisation is skipped while the tavern is locked, so no mission is drawn and the index
  // keeps its empty value, -1.
  EXPECT_FALSE(tavern->initialized);
  EXPECT_EQ(TavernController::currentChallenge(), -1);
  PlayerPrefsController::WallLvl = 11;  // first threshold 12, minus one
  EXPECT_TRUE(TavernController::CheckCondition());

  // Wall level 0 closes the first route, which leaves the wave to decide. The limit is inclusive:
  // with 20 configured, wave 19 fails and wave 20 passes.
  PlayerPrefsController::WallLvl = 0;
  ConfigPrefsController::tavernWaveUnlockCondition = 20;
  PlayerPrefsController::playerWave(19);
  EXPECT_FALSE(TavernController::CheckCondition());
  PlayerPrefsController::playerWave(20);
  EXPECT_TRUE(TavernController::CheckCondition());
  // The stored flag outranks both routes. With the wall at 0 and the wave at 20 against a limit of
  // 500 neither route holds, yet the tavern stays open.
  PlayerPrefsController::isTavernUnlocked(true);
  ConfigPrefsController::tavernWaveUnlockCondition = 500;
  EXPECT_TRUE(TavernController::CheckCondition());
}

TEST_F(TavernControllerTest, FirstInitialisationDrawsAtOnce) {
  // This has to come before MakeTavern, because that call dispatches the load-complete callback
  // and a tavern that is still locked then does not initialise.
  Unlock();
  engine::Prefs::SetInt(keys::kPlayerWave, 14);
  TavernController* tavern = MakeTavern();
  EXPECT_TRUE(tavern->initialized);
  EXPECT_GE(TavernController::currentChallenge(), 0);
  EXPECT_EQ(TavernController::challengeActive(), 1);
  // The first draw is not announced as a new mission. The flag is raised by the draw at the end of
  // a countdown, as the next test shows.
  EXPECT_EQ(TavernController::hasNewMission(), 0);
  // The draw records the player's wave at that moment, so the 14 stored before the controller was
  // made comes back here.
  EXPECT_EQ(TavernController::currentChallengeWave(), 14);
  EXPECT_TRUE(TavernController::moveToIcon());
  EXPECT_TRUE(tavern->CheckChallengeRunning());
  tavern->TryInitializeTavern();  // once per controller
  // A second initialisation would show up as extra timers, so the count staying at two proves that
  // the repeated call did nothing.
  EXPECT_EQ(manager->timers.size(), 2u);  // the save timer and the countdown
}

TEST_F(TavernControllerTest, CountdownEndDrawsTheNextDay) {
  Unlock();
  TavernController* tavern = MakeTavern();
  // Won and claimed is the state in which a day waits for its countdown. Both flags are set so
  // that the draw has something to clear.
  TavernController::hasWonDaily(1);
  TavernController::hasClaimedReward(1);
  TavernController::TavernTimerAsset().Restart();
  Run(3);
  EXPECT_EQ(TavernController::hasNewMission(), 0);  // nothing until the countdown ends
  // So little time is left that the countdown runs out within the next three frames. The wave is
  // changed before those frames run, so finding 33 afterwards shows that the wave was read at the
  // draw and not when the countdown started.
  TavernController::TavernTimerAsset().currentValue(0.05f);
  engine::Prefs::SetInt(keys::kPlayerWave, 33);
  Run(3);
  EXPECT_EQ(TavernController::hasNewMission(), 1);
  EXPECT_EQ(TavernController::hasWonDaily(), 0);
  EXPECT_EQ(TavernController::hasClaimedReward(), 0);
  EXPECT_EQ(TavernController::currentChallengeWave(), 33);
  EXPECT_TRUE(tavern->CheckChallengeRunning());
}

TEST_F(TavernControllerTest, AConditionListedTwiceHasOneDrawSlot) {
  TavernController* tavern = MakeTavern();
  AbstractChallengeCondition* a = tavern->challenges[2];
  AbstractChallengeCondition* b = tavern->challenges[0];
  // The first entry is repeated on purpose. Draw slots are built from distinct conditions, so slot
  // 0 stands for a and slot 1 for b, while b's list position is 2. Using a slot number directly as
  // a list position would pick a again.
  tavern->challenges = {a, a, b};
  tavern->SetAvailableChallenges();
  EXPECT_EQ(TavernController::availableChallenges.size(), 2u);
  EXPECT_EQ(tavern->AvailableToChallengeIndex(1), 2);  // b sits at list position 2
}

TEST_F(TavernControllerTest, GemRewardsAndHeroesOverTheWeeks) {
  // Rows are weeks and columns are days. Each week pays two gems more than the one before on its
  // first four days, so day 1 gives 1, 3 and 5. The fifth day pays no gems because it unlocks a
  // hero instead.
  const int expected[3][5] = {{1, 2, 2, 3, 0}, {3, 4, 4, 5, 0}, {5, 6, 6, 7, 0}};
  const int heroes[3] = {5, 6, 4};
  for (int week = 0; week < 3; ++week) {
    TavernController::weekliesCompleted(week);
    for (int day = 1; day <= 5; ++day) {
      TavernController::dailiesCompleted(day);  // the claim adds the day first
      EXPECT_EQ(TavernController::GetGemReward(), expected[week][day - 1]) << "week " << week << " day " << day;
    }
    // The hero is chosen by the number of finished weeks, and the returned number is also the
    // index into heroeLvl, where the unlock leaves level 1.
    EXPECT_EQ(TavernController::UnlockTavernHero(), heroes[week]);
    EXPECT_EQ(PlayerPrefsController::heroeLvl[static_cast<size_t>(heroes[week])], 1);
  }
  // Three finished weeks lie one past the last row of the calendar, and the reward there is 0.
  TavernController::weekliesCompleted(3);
  EXPECT_EQ(TavernController::CalculateGemReward(0), 0);
}

TEST_F(TavernControllerTest, TheDayFiveHeroKeepsAHigherLevel) {
  // The unlock lifts a hero to level 1 but must not lower one that is further on, so 7 has to
  // survive. The hero's number is returned all the same.
  PlayerPrefsController::heroeLvl[5] = 7;
  EXPECT_EQ(TavernController::UnlockTavernHero(), 5);
  EXPECT_EQ(PlayerPrefsController::heroeLvl[5], 7);
}

TEST_F(TavernControllerTest, NotificationFollowsTheCountdown) {
  Unlock();
  MakeTavern();
  // Clearing drops whatever initialisation asked for, so the checks below speak of the save alone.
  notifications->requests.clear();
  PlayerPrefsController::playTime += 1;
  // The request goes through a checkpoint save and not through SetNotification, which also covers
  // the link between saving and the tavern.
  PlayerPrefsController::CheckpointSave();  // mission day: the countdown does not run
  ASSERT_FALSE(notifications->requests.empty());
  EXPECT_EQ(notifications->requests.back().kind, "cancel");
  EXPECT_FALSE(notifications->IsScheduled(1));

  TavernController::TavernTimerAsset().Restart();
  // The extra 0.4 seconds leave room for the Step that follows. A frame takes a little off, and
  // the remainder cut to whole seconds is still 3600.
  TavernController::TavernTimerAsset().currentValue(3600.4f);
  notifications->requests.clear();
  Step();
  PlayerPrefsController::playTime += 1;
  PlayerPrefsController::CheckpointSave();
  // The old request is cancelled before the new one is made, so rescheduling does not pile up
  // notifications. The first is due when the countdown ends and then repeats every 86400 seconds,
  // which is one day.
  ASSERT_EQ(notifications->requests.size(), 2u);
  EXPECT_EQ(notifications->requests[0].kind, "cancel");
  EXPECT_EQ(notifications->requests[1].kind, "repeat");
  EXPECT_EQ(notifications->requests[1].firstSeconds, 3600);
  EXPECT_EQ(notifications->requests[1].repeatSeconds, 86400);

  // Switching the option off must win even though the countdown is still running.
  TavernController::tavernNotification(0);
  Step();
  PlayerPrefsController::playTime += 1;
  PlayerPrefsController::CheckpointSave();
  EXPECT_FALSE(notifications->IsScheduled(1));
}

TEST_F(TavernControllerTest, ACompleteTavernDrawsNothingAndCancelsTheNotification) {
  Unlock();
  TavernController* tavern = MakeTavern();
  const int mission = TavernController::currentChallenge();
  // Three finished weeks complete the calendar. The won and claimed flags are set because an
  // ordinary draw would clear them, so their survival shows that no draw took place.
  TavernController::weekliesCompleted(3);
  TavernController::hasWonDaily(1);
  TavernController::hasClaimedReward(1);
  tavern->SetNewChallenge();
  EXPECT_EQ(TavernController::currentChallenge(), mission);
  EXPECT_EQ(TavernController::hasWonDaily(), 1);
  // A running countdown would normally schedule the notification. Completion takes precedence, so
  // the request is a cancel.
  TavernController::TavernTimerAsset().Restart();
  tavern->SetNotification();
  EXPECT_EQ(notifications->requests.back().kind, "cancel");
  EXPECT_FALSE(notifications->IsScheduled(1));
}

// A stored wall mission after the wall outgrew it.
struct RestoreCase {
  const char* what;
  // Progress saved by the wall condition: 2 counts as met here and 1 does not.
  int storedProgress;
  int wonDaily;
  bool kept;
};

TEST_F(TavernControllerTest, RestoreKeepsMetOrWonMissionsWhateverTheirEligibility) {
  const RestoreCase cases[] = {
      {"met", 2, 0, true},
      {"won", 1, 1, true},
      {"unmet", 1, 0, false},
  };
  for (const RestoreCase& c : cases) {
    PlayerPrefsController::isTavernUnlocked(true);
    // At this level a new draw cannot return the wall mission, so any change of index below proves
    // a redraw, and an unchanged index proves that the stored mission was kept.
    PlayerPrefsController::WallLvl = 80;  // the wall mission is drawn up to level 70
    TavernController::currentChallenge(kWallMission);
    TavernController::hasWonDaily(c.wonDaily);
    TavernController::hasClaimedReward(0);
    engine::Prefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, c.storedProgress);
    engine::Prefs::SetFloat(keys::kDailyChallengeTimer, 5000);  // the countdown runs
    // The timer is static and outlives a controller. It is reset after the value is stored, so a
    // row does not go on with the timer of the row before.
    TavernController::ResetTavernTimerAsset();
    engine::GameObject* go = engine::GameObject::Create("Tavern");
    TavernController* tavern = go->AddComponent<TavernController>();
    tavern->TryInitializeTavern();
    AbstractChallengeCondition* selected = tavern->GetSelectedChallenge();
    EXPECT_EQ(TavernController::currentChallenge() == kWallMission, c.kept) << c.what;
    EXPECT_EQ(TavernController::hasWonDaily(), c.kept ? c.wonDaily : 0) << c.what;
    if (!c.kept) {
      EXPECT_NE(selected, tavern->challenges[kWallMission]) << c.what;
    }
    // The controller goes before the next row starts, so two of them never react to the same
    // events.
    engine::DestroyImmediate(go);
  }
}

TEST_F(TavernControllerTest, ADrawWithNothingEligibleChangesNothing) {
  PlayerPrefsController::isTavernUnlocked(true);
  PlayerPrefsController::WallLvl = 80;
  TavernController* tavern = MakeTavern();
  auto* wall = tavern->challenges[kWallMission];
  // With the wall mission as the only entry and the level beyond its range, the draw has no
  // candidate. It has to find that out before touching the stored day, or the won flag would be
  // lost without a new mission to replace it.
  tavern->challenges = {wall};
  TavernController::currentChallenge(0);
  TavernController::hasWonDaily(1);
  tavern->SetNewChallenge();
  EXPECT_EQ(TavernController::currentChallenge(), 0);
  EXPECT_EQ(TavernController::hasWonDaily(), 1);
  EXPECT_TRUE(log.Contains("no mission may be drawn"));
}

TEST_F(TavernControllerTest, CompletionIsReportedOnceWithTheQuestNumber) {
  PlayerPrefsController::isTavernUnlocked(true);
  PlayerPrefsController::WallLvl = 20;
  TavernController::currentChallenge(kWallMission);
  TavernController::weekliesCompleted(1);
  TavernController::dailiesCompleted(2);
  engine::Prefs::SetFloat(keys::kDailyChallengeTimer, 0);
  TavernController* tavern = MakeTavern();
  // Guards the rest of the test: if the stored mission had been replaced by a draw, wall upgrades
  // might not advance it.
  ASSERT_EQ(tavern->GetSelectedChallenge(), tavern->challenges[kWallMission]);
  int completed = 0;
  tavern->challengeCompleted.AddCallback([&] { ++completed; });
  // Four upgrades in a row must still yield a single completion, both for the callback and for
  // analytics.
  for (int i = 0; i < 4; ++i) LanternEventHandler::onUpgradeWall.Dispatch();
  EXPECT_EQ(completed, 1);
  auto quests = analytics->Named("questCompleted");
  ASSERT_EQ(quests.size(), 1u);
  // Quest numbers run on through the weeks: one finished week of five days, plus two finished
  // days, plus one for the current day gives 8.
  EXPECT_EQ(quests[0].Param("questNumber"), "8");
  EXPECT_EQ(TavernController::challengeActive(), 0);
}

TEST_F(TavernControllerTest, ADestroyedControllerLeavesNoListener) {
  Unlock();
  TavernController* tavern = MakeTavern();
  // Clearing the cached selection makes the restore pick the condition again from the index stored
  // on the next line.
  tavern->challengeSelected = nullptr;
  TavernController::currentChallenge(0);  // the kill mission
  tavern->RestoreChallenge();
  // Without a condition that really listens, the zero listener count after destruction would prove
  // nothing.
  ASSERT_TRUE(tavern->challenges[0]->listening());
  engine::DestroyImmediate(tavernObject);
  EXPECT_EQ(LanternEventHandler::onEnemyKill.CallbackCount(), 0);
  EXPECT_EQ(PlayerPrefsController::OnLoadInitialComplete.CallbackCount(), 0);
}

}  // namespace
}  // namespace castra::test
