/*
 * Runs the colony income ticker for simulated minutes and hours and checks the money it pays, then
 * the colony upgrade window that spends it. Income builds a ticker with just a text, and the tests
 * add a gauge or a window where they need one. Payments follow real time, while the guard against
 * idling follows game time, so the tests change the time scale to tell the two apart. The income
 * counter and the upgrade event are static and are reset around the tests.
 */
#include "progression/UIIncomeColonies.h"

#include "engine/World.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternEventHandler.h"
#include "game/MainController.h"
#include "progression/ProgressionFixture.h"
#include "progression/UIWindowUpgradeColony.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using C = ConfigPrefsController;

class UIIncomeColoniesTest : public test::ProgressionTest {
 protected:
  UIIncomeColoniesTest() {
    MainController::worldScreen = WorldScreen::Upgrade;
    // The payment tests count their seconds from zero, so a rest left here would bring the first
    // payment forward.
    P::timeIncomeCounter = 0;
  }
  ~UIIncomeColoniesTest() override {
    P::timeIncomeCounter = 0;
    // The event is static and a test's callback holds a reference to a local variable, so it must
    // not outlive that test.
    LanternEventHandler::onColonyUpgrade.RemoveAllCallbacks();
  }
  UIIncomeColonies* Income() {
    auto* go = engine::GameObject::Create("Income");
    auto* income = go->AddComponent<UIIncomeColonies>();
    // Set before the step, so that the ticker's first frame already has its text.
    income->textIncome = engine::ui::UIBuilder::CreateText("Text", go);
    Step();
    return income;
  }
};

TEST_F(UIIncomeColoniesTest, PaysEveryMinuteOfRealTimeAlsoWhilePaused) {
  Colonies(2);
  const int income = C::GetColoniesIncome();
  // With an income of 0 the comparisons below would hold even if nothing were paid.
  ASSERT_GT(income, 0);
  P::playerMoney(0);
  UIIncomeColonies* ticker = Income();
  EXPECT_EQ(ticker->textIncome->text, "+" + std::to_string(income));
  RunSeconds(59);
  EXPECT_EQ(Money(), 0.0f);
  // 60.5 s have now passed, which makes one payment; the 60 s after it reach 120.5 s and make the
  // second.
  RunSeconds(1.5f);
  EXPECT_EQ(Money(), static_cast<float>(income));
  engine::Time::SetTimeScale(0);
  RunSeconds(60);
  EXPECT_EQ(Money(), static_cast<float>(2 * income));
  EXPECT_EQ(analytics->Last("earnSoft")->params[0],
            (std::pair<std::string, std::string>{"softEarnSource", "Colony Income"}));
}

// The ticker shows only while a colony pays: a new player sees no "+0".
TEST_F(UIIncomeColoniesTest, ShowsOnlyWhileAColonyPays) {
  UIIncomeColonies* ticker = Income();
  ticker->imageIncome = engine::ui::UIBuilder::CreateImage("Gauge", ticker->gameObject());
  ticker->CalculateIncome();
  EXPECT_FALSE(ticker->textIncome->gameObject()->activeSelf());
  EXPECT_FALSE(ticker->imageIncome->gameObject()->activeSelf());
  Colonies(1);
  ticker->CalculateIncome();
  EXPECT_TRUE(ticker->textIncome->gameObject()->activeSelf());
  EXPECT_TRUE(ticker->imageIncome->gameObject()->activeSelf());
  EXPECT_EQ(ticker->textIncome->text, "+" + std::to_string(C::GetColoniesIncome()));
}

TEST_F(UIIncomeColoniesTest, StopsAfterThreeIdleHoursOfGameTimeUntilAMenuButtonResetsTheGuard) {
  Colonies(1);
  UIIncomeColonies* ticker = Income();
  struct Row {
    float scale, seconds;
    bool paying;
  };
  // The rows share one ticker and its idle clock: the first uses up the 10800 s, so the second,
  // long enough for two payments, gets none.
  for (const Row r : {Row{1, 10800, true}, Row{1, 120, false}}) {
    P::playerMoney(0);
    engine::Time::SetTimeScale(r.scale);
    RunSeconds(r.seconds, 1);
    EXPECT_EQ(Money() > 0, r.paying) << r.seconds;
  }
  ticker->ResetHackControl();
  P::playerMoney(0);
  // At double speed the idle clock runs at half the real rate: 21600 s of real time.
  engine::Time::SetTimeScale(2);
  RunSeconds(21000, 1);
  EXPECT_GT(Money(), 0.0f);
  EXPECT_LT(ticker->timeHackLimit, ticker->timeHackLimitFlag);
  // 21000 s at double speed count as 10500 idle seconds, still under 10800; 700 more make 10850,
  // and the payments stop.
  RunSeconds(700, 1);
  const float stopped = Money();
  RunSeconds(120, 1);
  EXPECT_EQ(Money(), stopped);
}

TEST_F(UIIncomeColoniesTest, ColonyUpgradeCostsLevelsAndTheButtonFollowingThePayments) {
  EXPECT_EQ(UIWindowUpgradeColony::UpgradeCost(0, 0), 18);  // trunc((15 + 30) / 5 x 2)
  // 135 / 5 is 27, times 4 is 108. The first argument plus one multiplies the 30, and the second
  // plus two is the last factor.
  EXPECT_EQ(UIWindowUpgradeColony::UpgradeCost(3, 2), static_cast<int>((15 + 30 * 4.0f) / 5 * 4));

  Colonies(1);
  const int city = 1;
  const int cost = UIWindowUpgradeColony::UpgradeCost(C::colonyCostIndex_hardcoded[0], 0);
  int upgrades = 0;
  LanternEventHandler::onColonyUpgrade.AddCallback([&upgrades] { ++upgrades; });
  auto* go = engine::GameObject::Create("ColonyWindow");
  auto* w = go->AddComponent<UIWindowUpgradeColony>();
  w->windowObject = engine::GameObject::Create("Body", go);
  w->buttonUpgrade = engine::ui::UIBuilder::CreateButton("ButtonUpgrade", go);
  w->textCost = engine::ui::UIBuilder::CreateText("TextCost", go);
  UIIncomeColonies* ticker = Income();
  // Ticker and window point at each other. No UpdateWindow follows the payment below, so the
  // payment itself has to refresh the button.
  ticker->isMapScene = true;
  ticker->uiWindowUpgradeColony = w;
  w->uiIncomeColonies = ticker;
  w->cityIndex = city;
  // Short of the cost by exactly one payment.
  P::playerMoney(static_cast<float>(cost - ticker->incomeColonies));
  w->UpdateWindow(true);
  w->OpenWindow();
  EXPECT_EQ(w->textCost->text, std::to_string(cost));
  EXPECT_FALSE(w->buttonUpgrade->interactable());
  RunSeconds(61);  // one payment brings the money up to the cost
  EXPECT_TRUE(w->buttonUpgrade->interactable());
  w->ButtonUpgradeCity();
  EXPECT_EQ(P::CitiesLevel[city], 1);
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kCitiesLevelPrefix, city)), 1);
  // Level 5 is the last.
  P::CitiesLevel[city] = 4;
  // With money to spare, just the level can be what turns the button off.
  P::playerMoney(1e9f);
  w->UpdateWindow(false);
  EXPECT_EQ(w->upgradeCost, -1);
  EXPECT_FALSE(w->buttonUpgrade->interactable());
  // Calls the handler past the disabled button: it has to refuse by itself, without raising the
  // event.
  w->ButtonUpgradeCity();
  EXPECT_EQ(P::CitiesLevel[city], 4);
  EXPECT_EQ(upgrades, 1);
}

}  // namespace
}  // namespace castra
