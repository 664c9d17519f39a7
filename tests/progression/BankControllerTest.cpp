/*
 * Checks how the bank earns coins while the player is away. The controller leaves a stamp of
 * server time, bank level and colony income in the preferences; once the server time is known, the
 * next run turns the minutes since that stamp into a pending reward, caps it and stamps again. A
 * static flag marks the reward as calculated, so tests that start several banks clear it first.
 * Paying out, the full-bank notification and the wait for a rewarded video are covered as well.
 */
#include "progression/BankController.h"

#include <cmath>

#include "engine/World.h"
#include "progression/ProgressionFixture.h"

namespace castra {
namespace {

using C = ConfigPrefsController;

class BankControllerTest : public test::ProgressionTest {
 protected:
  static constexpr double T0 = 1.7e9;
  BankControllerTest() {
    Colonies(4);
    PlayerPrefsController::BankLvl = 2;
    // Read after the colonies are set up, since the income comes from them; the expected rewards
    // are built from this value.
    income = static_cast<float>(C::GetColoniesIncome());
  }
  // What the last run stored: the stamp at `at`, with a level and an income.
  static void Stamp(double at, int level, float storedIncome) {
    engine::Prefs::SetString(keys::kBankCheckTimeStamp, BankController::FormatStamp(at));
    engine::Prefs::SetInt(keys::kBankCheckLevel, level);
    engine::Prefs::SetFloat(keys::kBankCheckColoniesIncome, storedIncome);
  }
  float income = 0;
};

TEST_F(BankControllerTest, AccruesTheMinutesAwayAtTheStampsRateClampedAndCapped) {
  // One absence per row. A negative `away` places the stamp in the future, and `stampedIncome`
  // lets the stored rate differ from today's.
  struct Row {
    double away;  // seconds
    int pendingBefore;
    int expected;  // -1: the cap
    float stampedIncome = 0;  // 0: today's
  };
  // Coins per minute at level 2, the level that the stamps below carry.
  const float rate = income * C::bankMultiplier[2];
  // Seconds are turned into minutes and limited to 360: 7200 s count as 120 minutes, while 36000 s
  // are 600 minutes and count as 360. The reward is cut to whole coins, and the absence has to be
  // longer than one minute to count at all.
  const Row rows[] = {
      {60, 0, 0},                                                              // exactly a minute earns nothing
      {60, 0, 0, 1000},                                                        // even at a rate above a coin a minute
      {61, 0, static_cast<int>(static_cast<float>(61.0 / 60.0) * rate)},      // just over: truncated
      {7200, 0, static_cast<int>(120.0f * rate)},                              // two hours
      {36000, 0, static_cast<int>(360.0f * rate)},                             // ten hours count as six
      {-3600, 7, 7},                                                           // a stamp in the future earns nothing
      {7200, 1000000, -1},                                                     // over the cap: cut
  };
  for (const Row& r : rows) {
    // The flag is static and survives the previous bank; left set, it would keep this one from
    // calculating.
    BankController::rewardCalculated = false;
    PlayerPrefsController::pendingBankReward(r.pendingBefore);
    Stamp(T0, 2, r.stampedIncome > 0 ? r.stampedIncome : income);
    ServerTime(T0 + r.away);
    BankController* bank = NewBank();
    const int expected = r.expected < 0 ? bank->GetMaxReward(2) : r.expected;
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), expected) << r.away;
    // This copy is a float and may carry a fraction of a coin, so only its whole part is compared.
    EXPECT_EQ(std::floor(engine::Prefs::GetFloat(keys::kBankCheckPendingReward)), expected) << r.away;
    EXPECT_TRUE(bank->IsReady());
    // The computation leaves a fresh stamp behind.
    EXPECT_EQ(BankController::ParseStamp(engine::Prefs::GetString(keys::kBankCheckTimeStamp)), T0 + r.away);
    world.DestroyImmediate(bank->gameObject());
  }
}

TEST_F(BankControllerTest, TheRateIsTheStampsAndTheCapTheStoredLevelWithTodaysIncome) {
  // Stamped with a higher income and level 0; today the bank is level 2.
  Stamp(T0, 0, income * 10);
  ServerTime(T0 + 3600);
  NewBank();
  // The cap takes the level from the stamp but the income of today. Before the multiplier, the
  // hour away is worth 60 x 10 = 600 minutes of today's income against 360 for the cap, which is
  // why the smaller of the two is expected.
  const int cap = static_cast<int>(C::bankMultiplier[0] * income * 360.0f);
  EXPECT_EQ(PlayerPrefsController::pendingBankReward(), std::min(static_cast<int>(60.0f * income * 10 * 0.1f), cap));
}

TEST_F(BankControllerTest, AnUnreadableStampOrAMissingBankEarnsNothingAndAFreshStampIsSaved) {
  // Text, values that are not finite, trailing characters and a decimal comma must all be refused:
  // the whole string has to be one finite number.
  for (const std::string bad : {"abc", "inf", "nan", "", "1.7e9x", "1,7e9"}) {
    BankController::rewardCalculated = false;
    PlayerPrefsController::pendingBankReward(5);
    engine::Prefs::SetString(keys::kBankCheckTimeStamp, bad);
    engine::Prefs::SetInt(keys::kBankCheckLevel, 2);
    ServerTime(T0);
    BankController* bank = NewBank();
    // The reward from before is kept; an unreadable stamp adds nothing but does not wipe it.
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 5) << bad;
    EXPECT_EQ(BankController::ParseStamp(engine::Prefs::GetString(keys::kBankCheckTimeStamp)), T0) << bad;
    world.DestroyImmediate(bank->gameObject());
  }
  // A stored level out of the table, and no bank at all.
  for (int level : {-1, 99}) {
    BankController::rewardCalculated = false;
    PlayerPrefsController::pendingBankReward(0);
    // The clock still answers T0, so two hours would count. Only the level outside the table keeps
    // the reward at 0.
    Stamp(T0 - 7200, level, income);
    BankController* bank = NewBank();
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 0) << level;
    world.DestroyImmediate(bank->gameObject());
  }
}

TEST_F(BankControllerTest, StampsRoundTripExactly) {
  // Compared for exact equality, so the text needs enough digits to restore every bit of the
  // double, even for values such as 1/3.
  for (double t : {0.0, 1.7e9, 1700000000.123456789, 1.0 / 3.0, 4102444800.000001})
    EXPECT_EQ(BankController::ParseStamp(BankController::FormatStamp(t)), t);
}

TEST_F(BankControllerTest, ClockMovesNeverMintBeyondTheCapNorLowerTheReward) {
  Stamp(T0, 2, income);
  ServerTime(T0 + 600);
  BankController* bank = NewBank();
  const int cap = bank->GetMaxReward(2);
  double now = T0 + 600;
  // The moves add up on `now`, so each starts from the clock the previous one left.
  struct Move {
    const char* name;
    double by;
  };
  const Move moves[] = {{"-1 h", -3600},      {"+60 s", 60},         {"+61 s", 61},
                        {"+10 h", 36000},     {"+10 years", 3.156e8}, {"back", -3.2e8},
                        {"then forward", 3.2e8}};
  int last = PlayerPrefsController::pendingBankReward();
  for (const Move& m : moves) {
    now += m.by;
    clockService->Answer(now);
    // Regaining focus makes the bank look at the clock again, as when a player returns after
    // changing the device time.
    bank->OnApplicationFocus(true);
    Step();
    EXPECT_TRUE(bank->IsReady()) << m.name;
    const int pending = PlayerPrefsController::pendingBankReward();
    EXPECT_LE(pending, cap) << m.name;
    // A clock set back may earn nothing, but it must not take away what is already pending.
    EXPECT_GE(pending, last) << m.name;
    last = pending;
  }
  // The jump of ten years alone is far beyond the 360 minutes that count, so the bank must end
  // exactly full.
  EXPECT_EQ(last, cap);
}

TEST_F(BankControllerTest, PayOutAddsTheTruncatedBonusEmptiesTheBankAndRestamps) {
  C::bankExtraMultiplier = 0.25f;
  ServerTime(T0);
  BankController* bank = NewBank();
  for (bool extra : {true, false}) {
    PlayerPrefsController::pendingBankReward(10);
    PlayerPrefsController::playerMoney(0);
    // With the bonus 10 x 1.25 = 12.5 is cut to 12.
    EXPECT_EQ(bank->PayReward(extra), extra ? 12 : 10);
    EXPECT_EQ(Money(), extra ? 12.0f : 10.0f);
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 0);
    // The stored copy has to be cleared as well, or the paid coins could come back on the next
    // start.
    EXPECT_EQ(engine::Prefs::GetFloat(keys::kBankCheckPendingReward), 0.0f);
    EXPECT_EQ(bank->GetRewardAccumulated(), -1);
  }
  EXPECT_EQ(analytics->Last("earnSoft")->params[0], (std::pair<std::string, std::string>{"softEarnSource", "Bank"}));
}

TEST_F(BankControllerTest, WithoutServerTimeNothingAccruesIsStampedOrPaid) {
  Stamp(T0 - 7200, 2, income);
  PlayerPrefsController::pendingBankReward(40);
  BankController* bank = NewBank();
  // Twelve seconds is longer than the ten-second stamp interval, so a stamp would have been
  // written if it did not depend on server time.
  RunSeconds(12);
  EXPECT_FALSE(bank->IsReady());
  EXPECT_EQ(bank->GetRewardAccumulated(), -1);
  EXPECT_EQ(bank->PayReward(false), 0);
  EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 40);
  // The old stamp must survive, because the two hours since it are still owed once the time
  // arrives.
  EXPECT_EQ(BankController::ParseStamp(engine::Prefs::GetString(keys::kBankCheckTimeStamp)), T0 - 7200);
  EXPECT_FALSE(bank->BankVideoRewardedTimeout());
  // The first answer computes at once.
  ServerTime(T0);
  EXPECT_TRUE(bank->IsReady());
  // The 120 minutes are added to the 40 coins already pending.
  EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 40 + static_cast<int>(120.0f * income * C::bankMultiplier[2]));
}

TEST_F(BankControllerTest, EveryStampMovesTheFullBankNotificationWhenWantedAndBuilt) {
  struct Row {
    int wanted, level;
    bool scheduled;
  };
  for (const Row r : {Row{1, 0, true}, Row{0, 0, false}, Row{1, -1, false}}) {
    // An entry is planted first, so the rows that expect none show that the stamp removes an
    // existing notification rather than merely not adding one.
    notifications->scheduled[BankController::BANK_NOTIFICATION_ID] = {};
    engine::Prefs::SetInt(keys::kBankNotification, r.wanted);
    PlayerPrefsController::BankLvl = r.level;
    // With the reward marked as done, the notification here comes from the stamp and not from a
    // calculation.
    BankController::rewardCalculated = true;
    ServerTime(T0);
    BankController* bank = NewBank();
    const auto it = notifications->scheduled.find(3);
    ASSERT_EQ(it != notifications->scheduled.end(), r.scheduled) << r.wanted << " " << r.level;
    if (r.scheduled) {
      // The first notice comes after 360 minutes, the time in which the bank fills up, and it
      // repeats every 12 hours. Level 0 already counts as a built bank; -1 means there is none.
      EXPECT_EQ(it->second.firstSeconds, 360 * 60);
      EXPECT_EQ(it->second.repeatSeconds, 720 * 60);
    }
    world.DestroyImmediate(bank->gameObject());
  }
}

TEST_F(BankControllerTest, TheStampIsRenewedEveryTenSecondsOfScaledTimeAndTheVideoWaitTimesOut) {
  ServerTime(T0);
  video->loaded = false;
  BankController* bank = NewBank();
  auto stamped = [] { return *BankController::ParseStamp(engine::Prefs::GetString(keys::kBankCheckTimeStamp)); };
  const double first = stamped();
  // Just short of ten seconds neither the stamp nor the video wait has moved; one more second
  // passes the limit of both.
  RunSeconds(9.5f);
  EXPECT_EQ(stamped(), first);
  EXPECT_FALSE(bank->BankVideoRewardedTimeout());
  RunSeconds(1);
  EXPECT_GT(stamped(), first + 9);
  EXPECT_TRUE(bank->BankVideoRewardedTimeout());
  // Frozen: no stamp, while the video wait (unscaled) goes on.
  engine::Time::SetTimeScale(0);
  const double frozen = stamped();
  RunSeconds(20);
  EXPECT_EQ(stamped(), frozen);
  // A video that arrives late still counts and clears the timeout.
  video->loaded = true;
  Step();
  EXPECT_TRUE(bank->BankVideoRewardedLoaded());
  EXPECT_FALSE(bank->BankVideoRewardedTimeout());
}

}  // namespace
}  // namespace castra
