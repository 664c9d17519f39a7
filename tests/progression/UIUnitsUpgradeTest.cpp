/*
 * Checks the unit upgrade tree, first its static rules for tiers and open areas, then the window
 * built on them. A family's progress is a list of purchase counts, one per tier; the tier, the
 * pips, the price, the history strip and the locks of other families follow from it. The window
 * tests set that state and the money before Open, then press the upgrade button's handler or run a
 * frame and read the widgets. Families are indexed with melee at 0 and mounted at 3.
 */
#include "progression/UIUnitsUpgrade.h"

#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionFixture.h"
#include "state/BalancePrefsController.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using U = UIUnitsUpgrade;

class UIUnitsUpgradeTest : public test::ProgressionTest {
 protected:
  // The base call is qualified because this Open hides the one that takes a path.
  U* Open() { return test::ProgressionTest::Open("UI/UnitsTree")->GetComponent<U>(); }
};

TEST_F(UIUnitsUpgradeTest, TheTierIsTheCountOfLeadingCompleteTiersAndTheLastStopsAtTwo) {
  struct Row {
    std::vector<int> tiers;
    int tier;
    bool max;
  };
  // A tier is complete at 3 and the count stops at the first gap: {3, 0, 3, 0} gives 1, not 2. The
  // last tier ends at 2, so {3, 3, 3, 1} is still short of the maximum and {3, 3, 3, 2} is at it.
  const Row rows[] = {{{0, 0, 0, 0}, 0, false}, {{2, 0, 0, 0}, 0, false}, {{3, 1, 0, 0}, 1, false},
                      {{3, 0, 3, 0}, 1, false}, {{3, 3, 3, 1}, 3, false}, {{3, 3, 3, 2}, 3, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(U::CurrentTier(r.tiers), r.tier);
    EXPECT_EQ(U::AtMaximum(r.tiers), r.max);
  }
}

TEST_F(UIUnitsUpgradeTest, ANewPlayerSeesMeleeTierOneAndTheOtherFamiliesLocked) {
  P::playerMoney(0);
  U* w = Open();
  const auto& melee = w->families[0];
  EXPECT_EQ(melee.textNumber->text, "I");
  EXPECT_EQ(melee.textName->text, engine::Localization::Get("UNITS/melee0"));
  // The first pip is on before anything is bought; the second waits for a purchase in this tier.
  EXPECT_TRUE(melee.imageUpgradeLvl[0]->enabled());
  EXPECT_FALSE(melee.imageUpgradeLvl[1]->enabled());
  EXPECT_EQ(melee.textButtonPrice->text, std::to_string(BalancePrefsController::price_Soldiers_Melee[0]));
  EXPECT_FALSE(melee.buttonUpgrade->interactable());
  // The locked and unlocked objects of an area are switched as opposites, so both are checked.
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(w->objectAreaLocked[static_cast<size_t>(k)]->activeSelf()) << k;
    EXPECT_FALSE(w->objectAreaUnlocked[static_cast<size_t>(k)]->activeSelf()) << k;
  }
  EXPECT_EQ(layers->currentLayerIndex, 1);
  // Money arriving while it is open enables the button once the whole money reaches the price.
  P::playerMoney(static_cast<float>(BalancePrefsController::price_Soldiers_Melee[0]) - 0.5f);
  // Half a coin short counts as price - 1; rounding up would enable the button too early. No
  // refresh is called, as a frame is enough for the window to notice the money.
  Step();
  EXPECT_FALSE(melee.buttonUpgrade->interactable());
  P::playerMoney(static_cast<float>(BalancePrefsController::price_Soldiers_Melee[0]));
  Step();
  EXPECT_TRUE(melee.buttonUpgrade->interactable());
}

// Each family's column reads: the tier strip, the portrait, the pips and the button
// leave its name, tier number and stats uncovered.
TEST_F(UIUnitsUpgradeTest, NothingInAFamilysColumnCoversItsTexts) {
  U* w = Open();
  auto overlap = [](engine::Rect a, engine::Rect b) {
    // Strict comparisons let edges touch: a box from 0 to 10 and one starting at 10 do not
    // overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (const auto& f : w->families) {
    std::vector<engine::ui::Text*> texts{f.textName.get(), f.textNumber.get()};
    for (size_t k = 0; k < 3; ++k) texts.insert(texts.end(), {f.textStatsOld[k].get(), f.textStatsNew[k].get()});
    // The strip is measured by the parent of its content, since the content grows with the tiers
    // and scrolls inside it.
    std::vector<engine::Rect> others{f.transformContentScroll->gameObject()->parent()->GetComponent<engine::ui::RectTransform>()->ScreenRect(),
                                     f.imagePortrait->rectTransform()->ScreenRect(),
                                     f.buttonUpgrade->GetComponent<engine::ui::RectTransform>()->ScreenRect()};
    for (auto& pip : f.imageUpgradeLvl) others.push_back(pip->rectTransform()->ScreenRect());
    for (engine::ui::Text* t : texts) {
      ASSERT_NE(t, nullptr);
      // In the failure message, 0 is the strip, 1 the portrait, 2 the button, and from 3 on the
      // pips.
      for (size_t i = 0; i < others.size(); ++i)
        EXPECT_FALSE(overlap(t->rectTransform()->ScreenRect(), others[i])) << t->gameObject()->name() << " under " << i;
    }
  }
}

TEST_F(UIUnitsUpgradeTest, TheThirdPurchaseCompletesATierOpensTheSpearFamilyAndGrowsTheHistory) {
  P::playerMoney(1e9f);
  U* w = Open();
  const auto& melee = w->families[0];
  for (int i = 0; i < 3; ++i) w->ButtonPressUpgrade(0);
  EXPECT_EQ(P::UnitsTechMelee[0], 3);
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kUnitsTechMeleePrefix, 0)), 3);
  EXPECT_EQ(melee.textNumber->text, "II");
  // The pips start over with the new tier, so the second is off again.
  EXPECT_FALSE(melee.imageUpgradeLvl[1]->enabled());
  EXPECT_TRUE(w->objectAreaUnlocked[0]->activeSelf());
  // The width is 70 plus 50 for each tier reached and one more for the next: tier 1 gives 170,
  // tier 2 gives 220 and tier 3 gives 270.
  EXPECT_EQ(melee.transformContentScroll->sizeDelta().x, 70 + 50 * 2);
  EXPECT_TRUE(melee.transformHistory[2]->gameObject()->activeSelf());  // the next tier, locked
  EXPECT_TRUE(melee.objectHistoryLock[2]->activeSelf());
  EXPECT_FALSE(melee.transformHistory[3]->gameObject()->activeSelf());
  // From 225 wide on the strip scrolls so that the newest portrait stays in view.
  const float before = melee.transformContentScroll->anchoredPosition().x;
  for (int i = 0; i < 3; ++i) w->ButtonPressUpgrade(0);
  // 220 is still below 225, so the strip has not moved.
  EXPECT_EQ(melee.transformContentScroll->sizeDelta().x, 220);
  EXPECT_EQ(melee.transformContentScroll->anchoredPosition().x, before);
  for (int i = 0; i < 3; ++i) w->ButtonPressUpgrade(0);
  EXPECT_EQ(melee.transformContentScroll->sizeDelta().x, 270);
  // The offset and the portrait's own x add up to 190, which fixes where entry 4 stands in the
  // strip.
  EXPECT_EQ(melee.transformContentScroll->anchoredPosition().x, 190 - melee.transformHistory[4]->anchoredPosition().x);
  EXPECT_EQ(analytics->Last("spentSoft")->params[0],
            (std::pair<std::string, std::string>{"softSpendSource", "Upgrarde Melee Soldier"}));
}

TEST_F(UIUnitsUpgradeTest, FamiliesOpenAsATree) {
  // AreaOpen reads the player state directly, so no window is needed here.
  EXPECT_FALSE(U::AreaOpen(0));
  P::UnitsTechMelee[0] = 3;
  EXPECT_TRUE(U::AreaOpen(0));
  P::UnitsTechSpear[1] = 3;
  EXPECT_TRUE(U::AreaOpen(1));
  // Each area waits for one particular tier: Spear[1] opens area 1 alone, area 2 needs Spear[2],
  // and area 3 needs Ranged[1].
  EXPECT_FALSE(U::AreaOpen(2));
  P::UnitsTechSpear[2] = 3;
  EXPECT_TRUE(U::AreaOpen(2));
  EXPECT_FALSE(U::AreaOpen(3));
  P::UnitsTechRanged[1] = 3;
  EXPECT_TRUE(U::AreaOpen(3));
}

TEST_F(UIUnitsUpgradeTest, AtTheMaximumTheFamilyCannotBeBoughtAndTheHiddenCloseButtonHoldsTheWindow) {
  P::UnitsTechMounted = {3, 3, 3, 2};
  // Money is no obstacle, so the button is off because of the maximum.
  P::playerMoney(1e9f);
  U* w = Open();
  EXPECT_EQ(w->families[3].textButtonPrice->text, engine::Localization::Get("NORMAL/max_big"));
  EXPECT_FALSE(w->families[3].buttonUpgrade->interactable());
  // There is no next level to compare with, so the new value stays blank.
  EXPECT_TRUE(w->families[3].textStatsNew[0]->text.empty());
  // While the close button is hidden the back key is ignored too, and the window keeps its layer.
  w->tutorialButtonClose->SetActive(false);
  Step();
  PressBack();
  EXPECT_EQ(layers->currentLayerIndex, 1);
  w->tutorialButtonClose->SetActive(true);
  PressBack();
  EXPECT_EQ(layers->currentLayerIndex, 0);
  EXPECT_FALSE(w->gameObject()->activeSelf());
}

}  // namespace
}  // namespace castra
