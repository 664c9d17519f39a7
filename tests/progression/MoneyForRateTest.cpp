/*
 * Checks that the reward for rating the game is paid a single time. A press opens the store page
 * at once and saves a pending mark, and the money follows after a short delay. If the process ends
 * in between, TryRestoreRateMoney finds the mark at the next start and pays instead.
 */
#include "progression/MoneyForRate.h"

#include "engine/World.h"
#include "progression/ProgressionFixture.h"

namespace castra {
namespace {

using MoneyForRateTest = test::ProgressionTest;

TEST_F(MoneyForRateTest, TheRateButtonOpensTheStorePageAndPaysOnceAShortMomentLater) {
  PlayerPrefsController::playerWave(30);
  PlayerPrefsController::playerMoney(0);
  const float amount = static_cast<float>(ConfigPrefsController::GetRateIncome(30));
  engine::Ref<engine::GameObject> banner = Open("Canvas/CanvasMoneyForRate");
  auto* offer = banner->GetComponent<MoneyForRate>();
  offer->SetData();
  offer->ButtonPressRateGame();
  // This press falls inside the payment delay. The counts below must still read 1, so a repeated
  // press neither reopens the page nor doubles the reward.
  offer->ButtonPressRateGame();
  EXPECT_EQ(social->rated, 1);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kRatedGame), 1);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kRewardPending), 1);
  EXPECT_EQ(Money(), 0);
  RunSeconds(0.5f);
  EXPECT_EQ(Money(), amount);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kRewardPending), 1 - 1);
  EXPECT_EQ(banner.get(), nullptr);
  // Nothing is due any more at the next start.
  EXPECT_EQ(MoneyForRate::TryRestoreRateMoney(), 0);
  EXPECT_EQ(Money(), amount);
}

TEST_F(MoneyForRateTest, AGameKilledBetweenPressAndPaymentIsPaidOnceAtTheNextStart) {
  PlayerPrefsController::playerWave(30);
  PlayerPrefsController::playerMoney(0);
  const int amount = ConfigPrefsController::GetRateIncome(30);
  engine::GameObject* banner = Open("Canvas/CanvasMoneyForRate");
  banner->GetComponent<MoneyForRate>()->ButtonPressRateGame();
  // The process dies before the delayed payment: only the store survives.
  world.DestroyImmediate(banner);
  // Static player state would outlive the simulated death inside this test process. Clearing and
  // reloading it makes the balance below come from the saved preferences alone.
  PlayerPrefsController::ResetToProcessStart();
  PlayerPrefsController::LoadInitial(false);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(MoneyForRate::TryRestoreRateMoney(), amount);
  EXPECT_EQ(MoneyForRate::TryRestoreRateMoney(), 0);
  EXPECT_EQ(Money(), static_cast<float>(amount));
  EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), static_cast<float>(amount));
}

}  // namespace
}  // namespace castra
