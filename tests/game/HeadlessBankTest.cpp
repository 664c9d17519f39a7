/*
 * Checks the income a bank gathers between runs by calling HeadlessBank::Run three times on one
 * store with chosen clock times. The runs build on each other: the first only stamps the time, the
 * second measures from it, and the last collects.
 */
#include "game/HeadlessBank.h"

#include "game/FlowFixture.h"
#include "progression/BankController.h"

namespace castra {
namespace {

class HeadlessBankTest : public test::FlowTest {
 protected:
  HeadlessBankTest() {
    engine::Prefs::SetInt(keys::kBankLvl, 3);
    for (int c = 1; c <= 5; ++c) engine::Prefs::SetInt(IndexedKey(keys::kCitiesConqueredPrefix, c), 1);
  }
  // The flag is static and would otherwise reach the next test.
  ~HeadlessBankTest() override { BankController::rewardCalculated = false; }
};

TEST_F(HeadlessBankTest, RunsTwoHoursApartShowTwoHoursOfIncomeAndTenHoursApartTheCap) {
  constexpr double T = 1.8e9;
  const BankReport first = HeadlessBank::Run(T, false);
  ASSERT_TRUE(first.loaded);
  EXPECT_EQ(first.bankLevel, 3);
  EXPECT_EQ(first.pendingReward, 0);  // nothing stamped before
  const float perMinute = static_cast<float>(ConfigPrefsController::GetColoniesIncome()) *
                          ConfigPrefsController::bankMultiplier[3];
  ASSERT_GT(perMinute, 0);

  const BankReport second = HeadlessBank::Run(T + 7200, false);
  EXPECT_EQ(second.minutesCounted, 120.0f);
  // 7200 seconds are 120 minutes, each worth the colonies' income times the level 3 multiplier.
  EXPECT_EQ(second.pendingReward, static_cast<int>(120.0f * perMinute));
  EXPECT_EQ(second.maxReward, static_cast<int>(perMinute * 360.0f));

  const BankReport third = HeadlessBank::Run(T + 7200 + 36000, true);
  // 36000 seconds are 600 minutes, but only 360 count, so the payment equals the cap.
  EXPECT_EQ(third.minutesCounted, 360.0f);
  EXPECT_EQ(third.paid, third.maxReward);
  EXPECT_EQ(third.pendingReward, 0);
  EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), static_cast<float>(third.paid));
  EXPECT_EQ(third.ToJson().find("{\"bank_level\":3,\"minutes_counted\":360.00,"), 0u);
}

}  // namespace
}  // namespace castra
