// Mission conditions: who may be drawn, what counts, what is stored, what is shown.
#include <functional>
#include <memory>

#include "engine/Prefs.h"
#include "engine/i18n/Localization.h"
#include "framework/LanternEventHandler.h"
#include "state/ConfigPrefsController.h"
#include "tavern/ConquerCityChallengeCondition.h"
#include "tavern/EnemyKillsChallengeCondition.h"
#include "tavern/KillElephantChallengeCondition.h"
#include "tavern/MoneyGainedChallengeCondition.h"
#include "tavern/UpgradeColonyChallengeCondition.h"
#include "tavern/UpgradeWallArcherChallengeCondition.h"
#include "tavern/UpgradeWallChallengeCondition.h"
#include "tavern/WinWaveChallengeCondition.h"
#include "TavernFixture.h"

namespace castra::test {
namespace {

using Conquered = PlayerPrefsController;

// Exercises the tavern's missions without a scene: when each may be drawn, how events raise its
// counter, and which text it shows. Conditions read their surroundings from shared static state
// and the preference store, so every test sets what it depends on before asking. Init subscribes a
// condition to its event, either fresh or from the stored counter, and completion unsubscribes it.
// Tests that leave a mission unfinished therefore complete it by hand, so that no listener
// outlives its condition. The city helper clears the whole array first, which makes each call set
// an exact number, whatever came before.
void ConquerCities(int n) {
  Conquered::CitiesConquered.fill(false);
  for (int i = 0; i < n; ++i) Conquered::CitiesConquered[static_cast<size_t>(i)] = true;
}

class MissionConditionsTest : public TavernTest {};

TEST_F(MissionConditionsTest, EligibilityGrid) {
  struct Row {
    const char* what;
    std::function<void()> state;
    // The lambdas hold references to the conditions declared above the table, so those must
    // outlive the rows.
    std::function<bool()> canBeSet;
    bool expected;
  };
  ConquerCityChallengeCondition cities;
  UpgradeColonyChallengeCondition colonies;
  UpgradeWallArcherChallengeCondition archers;
  UpgradeWallChallengeCondition wall;
  KillElephantChallengeCondition elephant;
  // Takes the days already completed, one less than the day in the row's label: "day 3" passes 2.
  auto day = [](int d, int wave) {
    return [d, wave] {
      TavernController::dailiesCompleted(d);
      PlayerPrefsController::playerWave(wave);
    };
  };
  // Rows sit on both sides of each limit: cities 5 to 35, colonies up to 79, archers 5 to 50, wall
  // 10 to 70. The elephant needs day 3 and a wave from 27 to 29, but not 30. Wave 57 shows that
  // the window comes round again later.
  const std::vector<Row> rows = {
      {"4 cities", [] { ConquerCities(4); }, [&] { return cities.CheckCanBeSet(); }, false},
      {"5 cities", [] { ConquerCities(5); }, [&] { return cities.CheckCanBeSet(); }, true},
      {"35 cities", [] { ConquerCities(35); }, [&] { return cities.CheckCanBeSet(); }, true},
      {"36 cities", [] { ConquerCities(36); }, [&] { return cities.CheckCanBeSet(); }, false},
      {"79 colonies", [] { ConquerCities(79); }, [&] { return colonies.CheckCanBeSet(); }, true},
      {"80 colonies", [] { ConquerCities(80); }, [&] { return colonies.CheckCanBeSet(); }, false},
      {"archers 4", [] { PlayerPrefsController::ArchersLvl = 4; }, [&] { return archers.CheckCanBeSet(); }, false},
      {"archers 5", [] { PlayerPrefsController::ArchersLvl = 5; }, [&] { return archers.CheckCanBeSet(); }, true},
      {"archers 50", [] { PlayerPrefsController::ArchersLvl = 50; }, [&] { return archers.CheckCanBeSet(); }, true},
      {"archers 51", [] { PlayerPrefsController::ArchersLvl = 51; }, [&] { return archers.CheckCanBeSet(); }, false},
      {"wall 9", [] { PlayerPrefsController::WallLvl = 9; }, [&] { return wall.CheckCanBeSet(); }, false},
      {"wall 10", [] { PlayerPrefsController::WallLvl = 10; }, [&] { return wall.CheckCanBeSet(); }, true},
      {"wall 70", [] { PlayerPrefsController::WallLvl = 70; }, [&] { return wall.CheckCanBeSet(); }, true},
      {"wall 71", [] { PlayerPrefsController::WallLvl = 71; }, [&] { return wall.CheckCanBeSet(); }, false},
      {"elephant day 2 wave 27", day(1, 27), [&] { return elephant.CheckCanBeSet(); }, false},
      {"elephant day 3 wave 26", day(2, 26), [&] { return elephant.CheckCanBeSet(); }, false},
      {"elephant day 3 wave 27", day(2, 27), [&] { return elephant.CheckCanBeSet(); }, true},
      {"elephant day 3 wave 29", day(2, 29), [&] { return elephant.CheckCanBeSet(); }, true},
      {"elephant day 3 wave 30", day(2, 30), [&] { return elephant.CheckCanBeSet(); }, false},
      {"elephant day 5 wave 57", day(4, 57), [&] { return elephant.CheckCanBeSet(); }, true},
  };
  for (const Row& r : rows) {
    // The state is shared and not reset between rows. That works because each row sets everything
    // its own condition is tested on.
    r.state();
    EXPECT_EQ(r.canBeSet(), r.expected) << r.what;
  }
}

TEST_F(MissionConditionsTest, CountsStoresAndCompletesOnce) {
  UpgradeWallChallengeCondition wall;  // target 2
  int completed = 0;
  // Starts at -1, so a callback that never ran cannot pass for a stored 0.
  int storedAtCompletion = -1;
  wall.onCompleted.AddCallback([&] {
    ++completed;
    storedAtCompletion = engine::Prefs::GetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, -1);
  });
  TavernController::challengeActive(1);
  // True starts a new mission and false resumes the stored one. Doing both must not subscribe
  // twice, or a single upgrade would count as two and finish the mission at once.
  wall.Init(true);
  wall.Init(false);  // a second start keeps one listener
  EXPECT_EQ(LanternEventHandler::onUpgradeWall.CallbackCount(), 1);
  LanternEventHandler::onUpgradeWall.Dispatch();
  EXPECT_EQ(engine::Prefs::GetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT), 1);
  EXPECT_TRUE(wall.running());
  LanternEventHandler::onUpgradeWall.Dispatch();
  LanternEventHandler::onUpgradeWall.Dispatch();  // after completion: counts nothing
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(storedAtCompletion, 2);  // the counter reached the store before the test
  EXPECT_EQ(wall.counter(), 2);
  EXPECT_EQ(TavernController::challengeActive(), 0);
  EXPECT_FALSE(wall.listening());
}

TEST_F(MissionConditionsTest, RestoredProgressAndStoredTargetMet) {
  WinWaveChallengeCondition waves;  // target 5
  // 3 of 5 gives the progress of 0.6 checked below.
  engine::Prefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, 3);
  waves.Init(false);
  EXPECT_EQ(waves.counter(), 3);
  EXPECT_FLOAT_EQ(waves.GetProgress(), 0.6f);
  // Ends the first mission before the second starts, since both count the same event and share one
  // stored key.
  waves.ConditionCompleted();

  int completed = 0;
  WinWaveChallengeCondition met;
  // Added before Init, because a stored 7 against a target of 5 completes the mission inside Init
  // itself. A later callback would miss it.
  met.onCompleted.AddCallback([&] { ++completed; });
  engine::Prefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, 7);
  met.Init(false);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(met.listening());
}

TEST_F(MissionConditionsTest, KillTargetFollowsTheDrawnWave) {
  EnemyKillsChallengeCondition kills;
  // The target comes from the wave stored when the mission was drawn, not from the player's
  // present wave. Moving the player to wave 40 and resuming must therefore give the same number,
  // or a mission would grow while it is being played.
  TavernController::currentChallengeWave(12);
  kills.Init(true);
  // The cast drops any fraction, so the expected value is truncated, not rounded.
  const int expected = static_cast<int>(5.0f * ConfigPrefsController::GetUnitsBarbarianAmount(12, 0));
  EXPECT_EQ(kills.GetValueNeeded(), expected);
  PlayerPrefsController::playerWave(40);
  kills.Init(false);
  EXPECT_EQ(kills.GetValueNeeded(), expected);
  kills.ConditionCompleted();
}

TEST_F(MissionConditionsTest, DescriptionTexts) {
  engine::Localization::SetLanguage("English");
  UpgradeWallChallengeCondition wall;
  wall.conditionDescriptionKey = "TAVERN/mission_wall";
  wall.singularDescriptionKey = "TAVERN/mission_wall_single";
  wall.Init(true);
  EXPECT_EQ(wall.GetDescriptionText(), engine::Localization::Get("TAVERN/mission_wall", {"2"}));
  // The text shows what is left, not the target: 2 minus 1 leaves 1, which also switches to the
  // singular key.
  LanternEventHandler::onUpgradeWall.Dispatch();
  EXPECT_EQ(wall.GetDescriptionText(), engine::Localization::Get("TAVERN/mission_wall_single", {"1"}));
  // If both keys gave the same text, the two checks above could not tell which one was used.
  EXPECT_NE(engine::Localization::Get("TAVERN/mission_wall", {"2"}), engine::Localization::Get("TAVERN/mission_wall_single", {"1"}));
  wall.ConditionCompleted();

  MoneyGainedChallengeCondition money;
  money.conditionDescriptionKey = "TAVERN/mission_money";
  money.singularDescriptionKey = "TAVERN/mission_money_single";
  money.Init(true);
  // Set after Init, so it replaces whatever target the start chose.
  money.valueNeeded = 20;
  // 20 minus 7.4 is 12.6, shown as 13.
  LanternEventHandler::onMoneyGained.Dispatch(7.4f);
  EXPECT_EQ(money.GetDescriptionText(), engine::Localization::Get("TAVERN/mission_money", {"13"}));
  // 7.4 and 11.6 make 19, which leaves 1. Dropping the fraction of each gain would give 7 + 11 =
  // 18 and show 2.
  LanternEventHandler::onMoneyGained.Dispatch(11.6f);  // 1 left: still the plural key
  EXPECT_EQ(money.GetDescriptionText(), engine::Localization::Get("TAVERN/mission_money", {"1"}));
  money.valueNeeded = 5000;
  // 5000 minus 19 is 4981, shown with a thousands separator. The text follows a changed target
  // without another Init.
  EXPECT_EQ(money.GetDescriptionText(), engine::Localization::Get("TAVERN/mission_money", {"4,981"}));
  money.ConditionCompleted();
}

}  // namespace
}  // namespace castra::test
