/*
 * Walks through the store: which tabs are offered, how panels are swapped, and how a purchase runs
 * from the panel's buy button through a confirmation window to the stored gems, heroes and chests.
 * The store creates a panel object for the selected tab, so the tests fetch the panel from the
 * store after switching. Prices and the hero tour flag are static, and the fixture resets them
 * before and after each test.
 */
#include "map/UIStoreMenu.h"

#include "battle/HeroUnitData.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "map/ChestController.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"
#include "map/UIStoreChests.h"
#include "map/UIStoreHeroes.h"
#include "map/UIStoreMercenaries.h"
#include "map/UIWindowStoreChest.h"
#include "map/UIWindowStoreHero.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using C = ConfigPrefsController;
using Panel = UIStoreMenu::WindowPanel;

class UIStoreMenuTest : public test::OffersTest {
 protected:
  UIStoreMenuTest() {
    MapResources::Register();
    UIStoreHeroes::IsUnlockingTutorial = false;
    C::store_heroroman_price = C::store_herogladiator_price = C::store_herobarbarian_price = -1;
  }
  ~UIStoreMenuTest() override {
    // These statics outlive the test's world, so a value left here would change the next test that
    // opens the store.
    UIStoreHeroes::IsUnlockingTutorial = false;
    C::store_heroroman_price = C::store_herogladiator_price = C::store_herobarbarian_price = -1;
  }
  template <class T>
  T* Find() {
    for (T* t : world.FindObjectsOfType<T>())
      if (!t->gameObject()->destroying()) return t;
    return nullptr;
  }
  // Gives null both when no panel is open and when the open one is of another type, which lets a
  // test check which tab is really shown.
  template <class T>
  T* PanelAs(UIStoreMenu* s) {
    return s->panelObject ? s->panelObject->GetComponent<T>() : nullptr;
  }
  static int ShownTabs(UIStoreMenu* s) {
    int n = 0;
    for (auto& b : s->buttonPanel) n += b->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(UIStoreMenuTest, TabsTitlesSpacingAndTheStartPanel) {
  C::offerspacks_enabled = false;
  // The requested tab is switched off, so the store falls back to the crystals.
  UIStoreMenu* store = UIStoreMenu::OpenStore(static_cast<int>(Panel::OfferPacks));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->panelSelected, Panel::Crystals);
  EXPECT_EQ(stack->currentLayer(), store->layer);
  // Heroes hidden (hero index 2 not owned), offer packs off: two steps of -25.
  EXPECT_EQ(ShownTabs(store), 3);
  // Each hidden tab takes 25 off the spacing: two hidden give -50, and none hidden gives 0 further
  // down.
  EXPECT_EQ(store->CategoriesLayout->spacing, -50);
  C::offerspacks_enabled = true;
  P::heroeLvl[2] = 1;
  // The open store picks up the changed config and hero level only when it is refreshed.
  store->UpdatePanel();
  EXPECT_EQ(ShownTabs(store), 5);
  EXPECT_EQ(store->CategoriesLayout->spacing, 0);
  // The button of the tab on show is disabled.
  EXPECT_FALSE(store->buttonPanel[0]->interactable());

  // The tab already shown re-creates nothing.
  engine::GameObject* panel = store->panelObject.get();
  store->ButtonPanel(0);
  EXPECT_EQ(store->panelObject.get(), panel);
  store->ButtonPanel(static_cast<int>(Panel::Chests));
  EXPECT_NE(PanelAs<UIStoreChests>(store), nullptr);
  EXPECT_EQ(store->textTitle->text, "Chests");

  store->ButtonClose();
  EXPECT_TRUE(stack->onBaseLayer());
}

TEST_F(UIStoreMenuTest, ChestsAndMercenariesCheckTheGemsBeforeConfirming) {
  UIStoreMenu* store = UIStoreMenu::OpenStore(static_cast<int>(Panel::Chests));
  P::playerGems(5);
  // Five gems do not cover this chest, so the player lands on the crystals panel and no
  // confirmation opens.
  PanelAs<UIStoreChests>(store)->ButtonBuyChest(0);
  EXPECT_EQ(store->panelSelected, Panel::Crystals);
  EXPECT_EQ(Find<UIWindowStoreChest>(), nullptr);

  store->ButtonPanel(static_cast<int>(Panel::Chests));
  P::playerGems(25);
  PanelAs<UIStoreChests>(store)->ButtonBuyChest(2);
  UIWindowStoreChest* confirm = Find<UIWindowStoreChest>();
  ASSERT_NE(confirm, nullptr);
  // The chest costs 20 of the 25 gems. Payment and owed cards must be saved in one go, so that a
  // stop between them cannot take the gems without leaving the cards owed.
  confirm->ButtonOk();
  // The gems are taken and the chest owes its two cards, together on disk.
  EXPECT_EQ(P::playerGems(), 5);
  EXPECT_EQ(ChestController::OwedCards(ChestGrade::Gold), 2);
  // No pending changes means that everything has already been written out.
  EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);
  EXPECT_NE(Find<ChestController>(), nullptr);
  EXPECT_EQ(analytics->Named("buyChest").size(), 1u);
  EXPECT_EQ(test::EventLog::Param(analytics->Named("buyChest")[0], "chestName"), "Gold");

  store->ButtonPanel(static_cast<int>(Panel::Mercenaries));
  auto* mercs = PanelAs<UIStoreMercenaries>(store);
  ASSERT_NE(mercs, nullptr);
  EXPECT_TRUE(mercs->textRequirementMercenary[0]->gameObject()->activeSelf());
  EXPECT_EQ(mercs->textRequirementMercenary[0]->text, "Empire 1.6%");
  // An unmet requirement stops the purchase before the gems matter: the player is not sent to the
  // crystals panel.
  mercs->ButtonBuyMercenary(0);  // requirement not met
  EXPECT_EQ(store->panelSelected, Panel::Mercenaries);
}

// Each slot buys the hero it shows, whatever order the remote prices give; a free hero
// costs nothing; a price that rose past the gems sends the player to the gem packs.
TEST_F(UIStoreMenuTest, HeroSlotsBuyTheHeroTheyShow) {
  P::heroeLvl[2] = 1;
  UIStoreMenu* store = UIStoreMenu::OpenStore(static_cast<int>(Panel::Heroes));
  auto* heroes = PanelAs<UIStoreHeroes>(store);
  ASSERT_NE(heroes, nullptr);
  C::store_herobarbarian_price = 0;  // the barbarian becomes the cheapest
  // The slots are sorted by price on refresh, so the free hero moves to slot 0.
  heroes->UpdatePanel();
  const int first = heroes->slotHero[0];
  // Slots hold hero indices, which are one below the enum value.
  EXPECT_EQ(first, static_cast<int>(HeroeType::BarbarianCommander) - 1);
  EXPECT_EQ(heroes->textPriceHero[0]->text, "Free");
  heroes->ButtonBuySlot(0);
  UIWindowStoreHero* confirm = Find<UIWindowStoreHero>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->heroData->heroIndex(), first);
  // Any charge would show up as a change in these 10 gems.
  P::playerGems(10);
  confirm->ButtonOk();
  EXPECT_EQ(P::heroeLvl[static_cast<size_t>(first)], 1);
  EXPECT_EQ(P::playerGems(), 10);
  Step();

  // The panel is fetched again because the earlier pointer is not to be relied on after a
  // purchase.
  heroes = PanelAs<UIStoreHeroes>(store);
  const int gladiator = static_cast<int>(HeroeType::Gladiator) - 1;
  heroes->ButtonBuyHero(gladiator);
  confirm = Find<UIWindowStoreHero>();
  ASSERT_NE(confirm, nullptr);
  // The price changes while the window is open. The confirmation has to check it again: 999 is
  // more than the 10 gems left, so the hero stays locked and the crystals open.
  C::store_herogladiator_price = 999;
  confirm->ButtonOk();
  EXPECT_EQ(P::heroeLvl[static_cast<size_t>(gladiator)], 0);
  EXPECT_EQ(store->panelSelected, Panel::Crystals);
}

TEST_F(UIStoreMenuTest, TheHeroUnlockTourLocksTheStore) {
  // Set before the store opens, because opening decides which tabs and buttons are shown.
  UIStoreHeroes::IsUnlockingTutorial = true;
  UIStoreMenu* store = UIStoreMenu::OpenStore(static_cast<int>(Panel::Heroes));
  EXPECT_FALSE(store->buttonClose->gameObject()->activeSelf());
  EXPECT_EQ(ShownTabs(store), 1);
  // During the tour even a direct call to close leaves the store's layer on top.
  store->ButtonClose();
  EXPECT_EQ(stack->currentLayer(), store->layer);
  auto* heroes = PanelAs<UIStoreHeroes>(store);
  // The tour accepts only the hero it is about: index 0 opens no confirmation, index 2 does.
  heroes->ButtonBuyHero(0);
  EXPECT_EQ(Find<UIWindowStoreHero>(), nullptr);
  heroes->ButtonBuyHero(2);
  UIWindowStoreHero* confirm = Find<UIWindowStoreHero>();
  ASSERT_NE(confirm, nullptr);
  P::playerGems(1000);
  confirm->ButtonOk();
  // The purchase itself ends the tour, and the store that is already open gets its close button
  // back.
  EXPECT_FALSE(UIStoreHeroes::IsUnlockingTutorial);
  EXPECT_EQ(P::heroeLvl[2], 1);
  EXPECT_TRUE(store->buttonClose->gameObject()->activeSelf());
}

}  // namespace
}  // namespace castra
