/*
 * Exercises the rotation of offer packs: a fixed pack that is stepped through the enabled ones, a
 * second pack drawn for a limited time, and the popup that advertises them. The state sits in
 * static preferences and config values, so each test sets what it needs before it calls the
 * manager. Server time comes from the fixture's clock, and the draw and its expiry depend on it.
 * The last test covers the price helpers, which need no manager.
 */
#include "map/OfferPacksManager.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "game/MainController.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"
#include "map/OfferPackController.h"
#include "map/UIShowOfferController.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using test::OffersTest;

class OfferPacksManagerTest : public OffersTest {};

TEST_F(OfferPacksManagerTest, FixedPackMovesUpWrapsToOneAndKeepsItsIndexWhenNothingIsEnabled) {
  // `from` is the stored index before the first step. Each entry of `steps` is the id expected
  // after one more update, so later steps start from the result of the one before.
  struct Case {
    const char* name;
    std::vector<bool> enabled;
    int from;
    std::vector<int> steps;
  };
  // In the second row pack 4 is off, so the search from 3 goes round to 1, which is off too, and
  // stops at 2. The starter, pack 0, is not chosen on the way although it is enabled. A start of
  // -5 behaves like 0 and moves to 1, then stays there because nothing else is on.
  const Case cases[] = {
      {"all enabled", {true, true, true, true, true}, 2, {3, 4, 4}},
      {"wraps past the last", {true, false, true, true, false}, 3, {2}},
      {"negative counts as starter", {true, true, false, false, false}, -5, {1, 1}},
      {"only the starter", {true, false, false, false}, 0, {0, 0}},
      {"one pack", {true}, 0, {0}},
  };
  for (const Case& c : cases) {
    Packs(c.enabled);
    P::FixedOfferToShow(c.from);
    for (int want : c.steps) {
      manager->UpdateFixedOffer();
      EXPECT_EQ(manager->CurrentFixedOfferId(), want) << c.name;
    }
  }
  EXPECT_TRUE(engine::Prefs::HasKey(keys::kGreatestOfferPackPurchased));
}

TEST_F(OfferPacksManagerTest, VariablePackDrawsAmongTheOthersWithItsExpiry) {
  time->Answer(1'000'000);
  Packs({true, true, true, true});
  P::FixedOfferToShow(1);
  // With packs 1 and 2 in use and the starter left out of the draw, 3 is the only candidate. The
  // next draw must leave out 3 in turn and returns to 2, so the results are fixed although a draw
  // is made.
  P::SecondOfferId(2);
  manager->UpdateSecondOffer();
  EXPECT_EQ(manager->CurrentSecondOfferId(), 3);
  manager->UpdateSecondOffer();
  EXPECT_EQ(manager->CurrentSecondOfferId(), 2);
  EXPECT_NEAR(manager->GetTimeRemaining(), 3600, 1e-3);
  EXPECT_TRUE(manager->IsSecondOfferAvailable());

  // The stored date text: 1970-01-01 UTC is this serial value.
  EXPECT_EQ(OfferPacksManager::SerialFromUnixSeconds(0), 5233041986427387904LL);
  EXPECT_EQ(OfferPacksManager::UnixSecondsFromSerial(5233041986427387904LL), 0);
  // The expiry is kept as decimal text, here for second 1,003,600: the draw at 1,000,000 plus one
  // hour.
  EXPECT_EQ(engine::Prefs::GetString(keys::kNextTimeSecondOfferChanges, ""),
            std::to_string(OfferPacksManager::SerialFromUnixSeconds(1'000'000 + 3600)));

  // The timer shows the span's hours component, as it always has.
  EXPECT_EQ(OfferPacksManager::FormatSpan(26 * 3600 + 5 * 60 + 9), "02:05:09");
  EXPECT_EQ(OfferPacksManager::FormatSpan(59), "00:00:59");
}

// A draw that comes out unavailable (its fallback is the fixed pack, or no time on sale)
// is not redrawn every frame, and a draw never sets off another.
TEST_F(OfferPacksManagerTest, AnUnavailableDrawWaitsForAChangeInsteadOfRedrawingEachFrame) {
  time->Answer(5000);
  // Pack 2 is off and pack 1 is already the fixed one, which leaves the draw without a candidate.
  Packs({true, true, false});
  P::FixedOfferToShow(1);
  int draws = 0;
  manager->OnVariableOfferChanged.AddCallback([&] { ++draws; });
  Run(5);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(manager->CurrentSecondOfferId(), 1);  // no candidate: the fallback
  EXPECT_FALSE(manager->IsSecondOfferAvailable());
  Run(30);
  EXPECT_EQ(draws, 1);
  // The fixed pack moves back to the starter: the fallback is on sale now.
  P::FixedOfferToShow(0);
  Run(2);
  EXPECT_TRUE(manager->IsSecondOfferAvailable());

  // Zero minutes on sale: drawn once, then held.
  ConfigPrefsController::variableOfferPackTime = 0;
  // Several packs are enabled again, so only the zero sale time can make this draw unavailable.
  Packs({true, true, true, true});
  P::SecondOfferId(-1);
  draws = 0;
  Run(10);
  EXPECT_EQ(draws, 1);
}

TEST_F(OfferPacksManagerTest, ExpiredVariablePackIsRedrawnOnceTimeRunsOut) {
  time->Answer(10'000);
  Run(1);
  const int first = manager->CurrentSecondOfferId();
  EXPECT_GE(first, 1);
  EXPECT_NE(first, 0);
  time->Fix(3601);
  Run(1);
  EXPECT_TRUE(manager->IsSecondOfferAvailable());
  // The expired pack is excluded from its own replacement, so the id has to differ.
  EXPECT_NE(manager->CurrentSecondOfferId(), first);
}

TEST_F(OfferPacksManagerTest, PopupShowsOnlyWhenEveryConditionHolds) {
  MapResources::Register();
  ReadyForPopup();
  // Each `spoil` breaks one condition of a state that is otherwise ready for the popup. The first
  // breaks nothing because the missing time is the condition itself; the others answer the time
  // first, so that it cannot be what holds the popup back.
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"no server time", [] {}},
      {"a battle runs", [this] { time->Answer(1e6); MainController::worldScreen = WorldScreen::UpgradeStarted; }},
      {"a window is open", [this] {
         time->Answer(1e6);
         stack->AddLayer(engine::GameObject::Create("Window"), false);
       }},
      {"wave below the minimum", [this] { time->Answer(1e6); P::playerWave(9); }},
      {"countdown not spent", [this] { time->Answer(1e6); manager->WavesBetweenOffersCounter(1); }},
      {"tutorial not finished",
       [this] { time->Answer(1e6); engine::Prefs::SetInt(IndexedKey(keys::kTutorialStepPrefix, 27), 0); }},
      {"rate prompt", [this] { time->Answer(1e6); manager->isShowingRate = true; }},
      {"packs off", [this] { time->Answer(1e6); ConfigPrefsController::offerspacks_enabled = false; }},
  };
  for (const Case& c : cases) {
    c.spoil();
    manager->TryShowOffer();
    EXPECT_FALSE(manager->IsShowing()) << c.name;
    // A refused attempt must not even create the popup object.
    EXPECT_EQ(manager->offerPopup.get(), nullptr) << c.name;
    // Put it right again.
    MainController::worldScreen = WorldScreen::Upgrade;
    stack->CloseAllLayers();
    ReadyForPopup();
    manager->isShowingRate = false;
    ConfigPrefsController::offerspacks_enabled = true;
  }
  // The same call now succeeds with everything restored, which shows that the refusals above came
  // from the spoiled conditions.
  time->Answer(1e6);
  manager->TryShowOffer();
  ASSERT_TRUE(manager->IsShowing());
  auto* popup = manager->offerPopup->GetComponent<UIShowOfferController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->currentOfferIndex, 0);  // still on the starter pack
  EXPECT_TRUE(popup->specialOfferText->gameObject()->activeSelf());
  EXPECT_FALSE(popup->timerDescriptionText->gameObject()->activeSelf());

  popup->Close();
  // Closing restarts the countdown at 5 waves, so it has to be set to 0 below before the popup can
  // show again.
  EXPECT_EQ(manager->WavesBetweenOffersCounter(), 5);
  manager->HidePopup();
  EXPECT_FALSE(manager->IsShowing());

  // Past the starter pack the popup advertises the variable pack with its timer.
  P::FixedOfferToShow(2);
  manager->WavesBetweenOffersCounter(0);
  manager->TryShowOffer();
  // `popup` is still the pointer from the first showing: hiding keeps the object, and the second
  // showing reuses it.
  EXPECT_NE(popup->currentOfferIndex, 0);
  EXPECT_EQ(popup->currentOfferIndex, manager->CurrentSecondOfferId());
  Run(1);
  EXPECT_TRUE(popup->timerDescriptionText->gameObject()->activeSelf());
  EXPECT_FALSE(popup->specialOfferText->gameObject()->activeSelf());
}

TEST_F(OfferPacksManagerTest, OriginalPriceAndSymbol) {
  OfferPackDefinition pack;
  pack.discount = 20;
  // 3.99 is the price after 20 percent off, so the original is 3.99 / 0.8 = 4.9875, rounded to
  // 4.99. A currency on the no-decimals list gets a whole number, 5, and the code is matched
  // without regard to case.
  EXPECT_FLOAT_EQ(OfferPackController::GetOriginalPrice(pack, 3.99f, "USD"), 4.99f);
  ConfigPrefsController::currencyNotFloat = "JPY,KRW";
  EXPECT_FLOAT_EQ(OfferPackController::GetOriginalPrice(pack, 3.99f, "krw"), 5.0f);
  ConfigPrefsController::currencyNotFloat.clear();
  // The symbol is the text in front of the first digit, including a trailing space. A price that
  // starts with a digit gives no such text, and the currency code is used instead.
  EXPECT_EQ(OfferPackController::GetSymbol("$3.99", "USD"), "$");
  EXPECT_EQ(OfferPackController::GetSymbol("3,99 €", "EUR"), "EUR");
  EXPECT_EQ(OfferPackController::GetSymbol("US$ 3.99", "USD"), "US$ ");
}

}  // namespace
}  // namespace castra
