/*
 * Opens the hero menu and checks it through its fields, the saved preferences and the recorded
 * store and analytics calls. Open loads the window once and initialises it for a slot, and Close
 * leaves it inactive, so a later Open reuses the same object. The tests set hero levels and slot
 * choices in the static player state first, because Initialize builds the hero list and the
 * selection from them. Levels written later reach the screen through UpdateWindow or
 * RefreshPreview.
 */
#include "progression/UIHeroesMenu.h"

#include "battle/HeroUnitData.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "progression/HeroPreviewManager.h"
#include "progression/ProgressionFixture.h"
#include "progression/UIHeroSelectButton.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class UIHeroesMenuTest : public test::ProgressionTest {
 protected:
  // Level 0 keeps a hero locked, so a test owns just the heroes it gives a level.
  UIHeroesMenuTest() { P::heroeLvl = {}; }
  UIHeroesMenu* Open(int slot) {
    if (!window.get()) window = test::ProgressionTest::Open("UI/Heroes");
    window->SetActive(true);
    auto* m = window->GetComponent<UIHeroesMenu>();
    m->Initialize(slot);
    return m;
  }
  void Close(UIHeroesMenu* m) {
    m->ButtonClose();
    Step();
    window->SetActive(false);
  }
  engine::Ref<engine::GameObject> window;
};

TEST_F(UIHeroesMenuTest, TheListHoldsTheUnlockedHeroesInAssetOrderOnceHoweverOftenItOpens) {
  P::heroeLvl[0] = 1;
  P::heroeLvl[2] = 5;
  P::heroeLvl[4] = 30;
  P::heroeSelected = {HeroeType::Gladiatrix, HeroeType::None};
  // Counted before the first open: the four opens and three closes below may leave one listener
  // more, not four.
  const int listeners = layers->layerClosed.CallbackCount();
  UIHeroesMenu* m = nullptr;
  for (int i = 0; i < 3; ++i) {
    m = Open(0);
    Close(m);
  }
  m = Open(0);
  ASSERT_EQ(m->heroesUnlocked.size(), 3u);
  EXPECT_EQ(m->heroesUnlocked[1]->heroIndex(), 2);
  EXPECT_EQ(world.FindObjectsOfType<UIHeroSelectButton>(true).size(), 3u);
  // heroSelectors goes by hero index while heroesUnlocked is packed: hero 4 is entry 2 there.
  ASSERT_TRUE(m->heroSelectors[4].get());
  EXPECT_EQ(m->heroSelectors[4]->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, -150.0f);
  EXPECT_EQ(m->contentTransform->size().y, 220.0f);
  EXPECT_EQ(layers->layerClosed.CallbackCount(), listeners + 1);
  // The Gladiatrix is third among the unlocked: scrolled to the bottom.
  EXPECT_EQ(m->unitSelected->heroIndex(), 4);
  EXPECT_EQ(m->scrollPosition, 0.0f);
  EXPECT_TRUE(m->targetTexture->IsCreated());
  EXPECT_EQ(m->cameraPreview->targetTexture, m->targetTexture);
  EXPECT_EQ(m->targetTexture->width(), 512);
  Close(m);
  EXPECT_FALSE(m->targetTexture->IsCreated());
  EXPECT_EQ(m->cameraPreview->targetTexture, nullptr);
  EXPECT_EQ(layers->currentLayerIndex, 0);
}

TEST_F(UIHeroesMenuTest, WithOneHeroTheSlotsAreLockedAndTheScrollStandsAtTheTop) {
  P::heroeLvl[1] = 3;
  P::heroeSelected = {HeroeType::Gladiator, HeroeType::None};
  UIHeroesMenu* m = Open(0);
  // The scroll runs from 1 at the top to 0 at the bottom.
  EXPECT_EQ(m->scrollPosition, 1.0f);
  EXPECT_FALSE(m->heroSlotButton->interactable());
  EXPECT_FALSE(m->secondHeroSlotButton->interactable());
  EXPECT_EQ(m->secondHeroSlotImage->sprite, m->assignLock);
  m->ButtonAssignHero(1);  // a single hero goes to the slot directly
  EXPECT_EQ(P::heroeSelected[1], HeroeType::Gladiator);
}

TEST_F(UIHeroesMenuTest, AssigningSwapsWithTheOtherSlotOrReplacesTheSlotsHero) {
  P::heroeLvl[0] = P::heroeLvl[1] = P::heroeLvl[2] = 1;
  P::heroeSelected = {HeroeType::RomanCommander, HeroeType::Gladiator};
  UIHeroesMenu* m = Open(1);
  EXPECT_EQ(m->unitSelected->heroType, HeroeType::Gladiator);
  // The Gladiator already stands in slot 1, so assigning him to slot 0 sends the RomanCommander to
  // slot 1.
  m->ButtonAssignHero(0);
  EXPECT_EQ(P::heroeSelected, (std::array<HeroeType, 2>{HeroeType::Gladiator, HeroeType::RomanCommander}));
  // The Arcani stands in neither slot, so he replaces the hero of slot 1 and slot 0 keeps its own.
  m->SelectHero(m->heroesUnlocked[2]);
  m->ButtonAssignHero(1);
  EXPECT_EQ(P::heroeSelected, (std::array<HeroeType, 2>{HeroeType::Gladiator, HeroeType::Arcani}));
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kHeroSelectedPrefix, 1)), static_cast<int>(HeroeType::Arcani));
}

TEST_F(UIHeroesMenuTest, LevelUpSpendsGemsOrOpensTheStoreAndTheEscortFollowsTheLevel) {
  P::heroeLvl[0] = 23;
  P::heroeSelected = {HeroeType::RomanCommander, HeroeType::None};
  P::playerGems(0);
  UIHeroesMenu* m = Open(0);
  EXPECT_FALSE(m->soldierLocks[0]->activeSelf());
  EXPECT_TRUE(m->soldierLocks[1]->activeSelf());
  EXPECT_EQ(m->soldierLvlReq[1]->text, "24");
  auto* stage = LanternInjector::the().InjectInstance<HeroPreviewManager>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->unlockedFigures(), 1);
  const int price = m->unitSelected->GetHeroUpgradePrice(-1);
  // A price of 0 would let the purchase through without gems, and the store branch would go
  // untested.
  ASSERT_GT(price, 0);
  m->UpgradeCurrentHero();
  EXPECT_EQ(host->stores, (std::vector<std::pair<int, bool>>{{0, false}}));
  EXPECT_EQ(P::heroeLvl[0], 23);
  // One gem over the price: exactly 1 left afterwards shows that the price was taken once.
  P::playerGems(price + 1);
  m->UpgradeCurrentHero();
  EXPECT_EQ(P::heroeLvl[0], 24);
  EXPECT_EQ(P::playerGems(), 1);
  EXPECT_FALSE(m->soldierLocks[1]->activeSelf());
  EXPECT_EQ(stage->unlockedFigures(), 2);
  EXPECT_EQ(analytics->Last("upgradeHero")->params[1], (std::pair<std::string, std::string>{"heroName", "RomanCommander"}));
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kHeroLevelPrefix, 0)), 24);
  // At the maximum level the button is off.
  P::heroeLvl[0] = ConfigPrefsController::heroesMaxLevel;
  // The level was written past the menu, so the menu has to be told to read it again.
  m->UpdateWindow();
  EXPECT_FALSE(m->upgradeButton->interactable());
  // The stage shows level / 12 figures, at most 8, none below level 12.
  for (auto [level, figures] : std::initializer_list<std::pair<int, int>>{{0, 0}, {11, 0}, {12, 1}, {95, 7}, {96, 8}, {150, 8}}) {
    // Integer division: 95 / 12 gives 7, 96 / 12 gives 8, and 150 / 12 gives 12, which is cut to
    // 8.
    P::heroeLvl[0] = level;
    stage->RefreshPreview(m->unitSelected);
    EXPECT_EQ(stage->unlockedFigures(), figures) << level;
  }
}

}  // namespace
}  // namespace castra
