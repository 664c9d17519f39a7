/*
 * Tests the window of general technologies with its three tabs: powers, base and army. Levels,
 * points and the player's level are static player state, which the window turns into effect texts,
 * button labels and locks. The tests set that state, open a tab or select an entry so that it is
 * read again, and compare what is shown.
 */
#include "progression/UIGeneralTechnology.h"

#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "progression/ProgressionFixture.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using Tree = UIGeneralTechnology;

class UIGeneralTechnologyTest : public test::ProgressionTest {
 protected:
  // Hides the fixture's Open, which takes a path, so the inherited one has to be called with its
  // full name.
  Tree* Open() {
    auto* w = test::ProgressionTest::Open("UI/GeneralTree")->GetComponent<Tree>();
    w->Initialize();
    return w;
  }
  static std::string L(const char* key) { return engine::Localization::Get(key); }
};

TEST_F(UIGeneralTechnologyTest, DescriptionTextsAndTheBuyButtonFollowLevelPointsAndPlayerLevel) {
  struct Row {
    int tab, index, level, points, playerLevel;
    // At level 0 both columns hold the first level's effect, since there is no current one to
    // show. At the last level the next column and the button share the same maximum text.
    std::string now, next, label;
    bool buyable, requiredShown;
  };
  // Worked values: arrows at level 3 give 8 + 6 x 3 = 26 and 32 at level 4. The base entry 6 grows
  // by 0.4 a level, so level 5 reads 2 % and level 6 reads 2.4 %.
  const Row rows[] = {
      // War cry at 0: only the first level's effect; level 2 required, the player is level 1.
      {0, 0, 0, 5, 1, "+3%", "+3%", "NORMAL/unlock", false, true},
      {0, 0, 0, 5, 2, "+3%", "+3%", "NORMAL/unlock", true, false},
      {0, 0, 0, 2, 2, "+3%", "+3%", "NORMAL/unlock", false, false},  // 3 points needed
      {0, 2, 3, 9, 40, "26", "32", "NORMAL/upgrade", true, false},    // arrows 8 + 6 L
      {0, 1, 10, 9, 200, "130", "NORMAL/max_big", "NORMAL/max_big", false, false},
      {1, 3, 0, 1, 1, "+1%", "+1%", "NORMAL/unlock", true, false},
      {1, 6, 5, 1, 1, "+2%", "+2.4%", "NORMAL/upgrade", true, false},
      {1, 6, 5, 0, 1, "+2%", "+2.4%", "NORMAL/upgrade", false, false},
      {2, 7, 25, 9, 1, "-50%", "NORMAL/max_big", "NORMAL/max_big", false, false},
      {2, 4, 0, 1, 1, "33.0s", "33.0s", "NORMAL/unlock", true, false},
  };
  for (const Row& r : rows) {
    Tree* w = Open();
    const std::string what = std::to_string(r.tab) + "/" + std::to_string(r.index) + " L" + std::to_string(r.level);
    // Points and levels change after the window was initialized, so the selection below must read
    // them afresh.
    P::playerExpPoints(r.points);
    P::playerLevel = r.playerLevel;
    // Maps a row's tab and index to the static level it sets. The first tab has only three entries
    // and the rest of its line is null, so a row for tab 0 must keep its index below 3.
    int* fields[3][8] = {
        {&P::GeneralTechPowers_WarCry, &P::GeneralTechPowers_CatapultsShower, &P::GeneralTechPowers_ArchersShower},
        {&P::GeneralTechBase_TowerDamage, &P::GeneralTechBase_CatapultDamage, &P::GeneralTechBase_ArchersRange,
         &P::GeneralTechBase_ArchersDamage, &P::GeneralTechBase_WallHp, &P::GeneralTechBase_IncomeColony,
         &P::GeneralTechBase_IncomeKill, &P::GeneralTechBase_ExperienceKill},
        {&P::GeneralTechArmy_MeleeDamage, &P::GeneralTechArmy_RangedDamage, &P::GeneralTechArmy_SiegeDamage,
         &P::GeneralTechArmy_SiegeHealth, &P::GeneralTechArmy_SpawnCooldown, &P::GeneralTechArmy_HeroHealth,
         &P::GeneralTechArmy_HeroDamage, &P::GeneralTechArmy_MercenaryCost}};
    *fields[r.tab][r.index] = r.level;
    if (r.tab == 0) w->SelectPower(r.index);
    if (r.tab == 1) w->SelectBase(r.index);
    if (r.tab == 2) w->SelectArmy(r.index);
    // Powers have text fields of their own, while the base and army tabs share one pair.
    const auto& now = r.tab == 0 ? w->textEffectPowerDataAOld : w->textEffectBonusDataOld;
    const auto& next = r.tab == 0 ? w->textEffectPowerDataANew : w->textEffectBonusDataNew;
    // Finding the prefix at position 0 marks a localization key; other expected texts are compared
    // as they stand.
    const std::string expectedNext = r.next.rfind("NORMAL/", 0) == 0 ? L(r.next.c_str()) : r.next;
    EXPECT_EQ(now->text, r.now) << what;
    EXPECT_EQ(next->text, expectedNext) << what;
    EXPECT_EQ(w->textButtonUpgrade->text, L(r.label.c_str())) << what;
    EXPECT_EQ(w->buttonUpgrade->interactable(), r.buyable) << what;
    if (r.tab == 0) {
      EXPECT_EQ(w->objectLvlRequired->activeSelf(), r.requiredShown) << what;
    }
    EXPECT_NE(w->selectedObject.get(), nullptr);
    *fields[r.tab][r.index] = 0;
    // The level was put back to 0 first because it is static: the window opened for the next row
    // would otherwise still show it.
    w->ButtonClose();
  }
}

TEST_F(UIGeneralTechnologyTest, LocksBadgesAndTheBaseTabsDefaultSelection) {
  P::WallLvl = 2;
  P::playerWave(6);
  P::GeneralTechArmy_HeroHealth = 3;
  P::eventHeroHealthBonusLevel(2);
  // Opened after the state is set, because the locks checked next are expected right after
  // Initialize, with no tab chosen yet.
  Tree* w = Open();
  EXPECT_FALSE(w->upgradeButtonsBase[0]->interactable());  // towers from wall level 3
  EXPECT_TRUE(w->upgradeButtonsBase[2]->interactable());
  EXPECT_FALSE(w->upgradeButtonsArmy[5]->interactable());  // no hero owned
  w->OpenWindow(1);
  // The default selection depends on the wave and is made each time the tab opens, hence the
  // second OpenWindow after the wave changes.
  EXPECT_EQ(w->upgradeIndexSelected, 4);  // wall health below wave 7
  P::playerWave(7);
  w->OpenWindow(1);
  EXPECT_EQ(w->upgradeIndexSelected, 0);  // tower damage, locked yet buyable
  // One point is enough for the first level. The entry's own button stays locked at wall level 2,
  // but the buy button follows the points once the description is redrawn.
  P::playerExpPoints(1);
  w->UpdateDescription();
  EXPECT_TRUE(w->buttonUpgrade->interactable());
  // The badge adds the bonus level (3 + 2), the effect the table's value (3 + 3).
  w->OpenWindow(2);
  EXPECT_EQ(w->textUpgradeLevelArmy[5]->text, "5");
  EXPECT_EQ(w->textUpgradeLevelArmy[5]->color, w->eventModifiedColor);
  w->SelectArmy(5);
  EXPECT_EQ(w->textEffectBonusDataOld->text, "+6%");
  EXPECT_FALSE(w->imageArmyIndex[0]->enabled());
}

// The wall opens the base technologies of the defences it carries: the towers' from wall
// level 3, the catapults' from 21 (locked still at 20).
TEST_F(UIGeneralTechnologyTest, TheWallLevelOpensTheTowerAndCatapultTechnologies) {
  struct Row {
    int wall;
    bool towers, catapults;
  };
  // Each limit is tried from both sides, 2 and 3 for the towers, 20 and 21 for the catapults, so a
  // limit shifted by one level would fail.
  const Row rows[] = {{2, false, false}, {3, true, false}, {20, true, false}, {21, true, true}};
  Tree* w = Open();
  for (const Row& r : rows) {
    P::WallLvl = r.wall;
    // One window serves all rows, so the tab is opened again to make it apply the new wall level
    // to its locks.
    w->OpenWindow(1);
    EXPECT_EQ(w->upgradeButtonsBase[0]->interactable(), r.towers) << r.wall;
    EXPECT_EQ(w->upgradeButtonsBase[1]->interactable(), r.catapults) << r.wall;
  }
}

}  // namespace
}  // namespace castra
