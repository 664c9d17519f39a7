// The invasion army window on the map: the priced catalogue, legions behind an empty one,
// the formation restored tab by tab, card taps against holds, and a start that pays once.
#include <gtest/gtest.h>

#include "battle/WaveRoman.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "map/MapController.h"
#include "map/Touch_Map.h"
#include "map/UISlotArmy.h"
#include "map/UIUnitCard.h"
#include "map/UIWindowAttack.h"
#include "map/VictoriesUI.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using C = ConfigPrefsController;

class ArmyWindowTest : public test::TestWorld {
 protected:
  ArmyWindowTest() {
    HeadlessBattle::ResetProcessState();
    MapController::mapMode = MapMode::Invasion;
    VictoriesUI::IsRequiredIdleScreen = false;
    Touch_Map::ResetCameraPosition();
    P::CitiesConquered[0] = true;
    P::tutorialSteps.fill(true);
    EnemyPrefsController::CityCostIndex = 10;
    P::playerMoney(100000);
  }
  ~ArmyWindowTest() override {
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
  }
  UIWindowAttack* Open() {
    SetUpGame(world);
    EXPECT_TRUE(world.scenes().LoadScene("MapScene"));
    Run(2);
    UIWindowAttack* w = LanternInjector::the().InjectInstance<UIWindowAttack>();
    w->OpenWindow();
    Step();
    return w;
  }
  // Taps the listed card of that type and index, as a finger held for `held` seconds.
  void Press(UIWindowAttack* w, ArmyType type, int index, float held) {
    UIUnitCard* card = nullptr;
    for (auto& ref : w->unitCardsArray)
      if (UIUnitCard* c = ref.get(); c && c->selectedType == type && c->SelectedIndex() == index) card = c;
    ASSERT_NE(card, nullptr);
    engine::ui::PointerEventData e;
    card->OnPointerDown(e);
    RunSeconds(held);
    if (!card->isDragging) {
      card->OnPointerUp(e);
      card->OnPointerClick(e);
    } else {
      card->OnPointerUp(e);
    }
    Step();
  }
};

TEST_F(ArmyWindowTest, TheCatalogueIsPricedForTheCityAndOpensWithTheTechnologies) {
  P::heroeLvl[1] = 3;
  P::UnitsTechMelee[0] = 3;  // opens the spear line
  P::UnitsTechSpear[0] = 3;
  P::UnitsTechSpear[1] = 3;  // spear level index 2; opens the ranged line
  P::UnitsTechMercenary[0] = P::UnitsTechMercenary[4] = true;
  P::GeneralTechArmy_MercenaryCost = 5;

  auto heroes = UIWindowAttack::Catalogue(ArmyType::Heroe);
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0].cost, static_cast<int>(C::unitStats_Hero_Cost * 10));
  EXPECT_EQ(heroes[0].index, UIWindowAttack::HeroArmyIndex(1));
  EXPECT_EQ(UIWindowAttack::HeroIndexOfArmy(heroes[0].index), 1);

  auto soldiers = UIWindowAttack::Catalogue(ArmyType::Soldier);
  ASSERT_EQ(soldiers.size(), 3u);  // ranged, spear, melee; mounted and siege still closed
  EXPECT_EQ(soldiers[0].index, static_cast<int>(UnitType::Archer));
  EXPECT_EQ(soldiers[1].index, static_cast<int>(UnitType::Spear));
  EXPECT_EQ(soldiers[1].level, 2);
  EXPECT_EQ(soldiers[2].level, 1);

  auto mercs = UIWindowAttack::Catalogue(ArmyType::Mercenary);
  ASSERT_EQ(mercs.size(), 2u);  // both swordsmen, of two factions: two cards
  const int base = static_cast<int>(C::unitStats_Italian_Melee_Cost * 10);
  EXPECT_EQ(mercs[0].cost, base - static_cast<int>(C::generalArmyMercenaryCostPerLevel * base * 5));
  EXPECT_EQ(mercs[0].faction, Faction::Italian);
  EXPECT_EQ(mercs[1].faction, Faction::Gallic);
}

TEST_F(ArmyWindowTest, ATapFillsTheFirstFreeSlotAHoldDragsAndAOneFramePressAddsNothing) {
  UIWindowAttack* w = Open();
  const int sword = static_cast<int>(UnitType::Sword);
  Press(w, ArmyType::Soldier, sword, 0.3f);  // held too long for a tap, too short for a drag
  EXPECT_EQ(w->unitTypeSelected[0], ArmyType::None);
  Press(w, ArmyType::Soldier, sword, 0.0f);  // down and up inside one frame
  EXPECT_EQ(w->unitTypeSelected[0], ArmyType::None);
  Press(w, ArmyType::Soldier, sword, 0.15f);
  EXPECT_EQ(w->unitTypeSelected[0], ArmyType::Soldier);
  EXPECT_EQ(w->unitIndexSelected[0], sword);
  EXPECT_EQ(w->totalUnitsCost, static_cast<int>(C::unitStats_Roman_Melee_Cost * 10));
  EXPECT_TRUE(w->unitCardsArray.empty());  // a placed card leaves the list
}

// The colonies pay on the map as at home, and a payment that brings the money up to the
// army's price wakes the start button and the map's money counter.
TEST_F(ArmyWindowTest, ColonyIncomeOnTheMapPaysAndWakesTheInvadeButton) {
  P::CitiesConquered[1] = P::CitiesConquered[2] = true;
  const int income = C::GetColoniesIncome();
  ASSERT_GT(income, 0);
  P::timeIncomeCounter = 0;
  UIWindowAttack* w = Open();
  Press(w, ArmyType::Soldier, static_cast<int>(UnitType::Sword), 0.15f);
  const int cost = w->totalUnitsCost;
  ASSERT_GE(cost, income);
  P::playerMoney(static_cast<float>(cost - income));
  w->UpdateAttackButton();
  ASSERT_FALSE(w->buttonAttack.get()->interactable());
  RunSeconds(C::colonyIncomeTime + 0.5f);
  EXPECT_EQ(P::playerMoney(), static_cast<float>(cost));
  EXPECT_TRUE(w->buttonAttack.get()->interactable());
  auto* money = engine::ui::UI::FindByName<engine::ui::Text>("TextMoney");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->text, LanternFormatter::FormatNumber(static_cast<float>(cost), LanternFormatter::kWhole));
  P::timeIncomeCounter = 0;
}

// A finger that moves the list is a swipe: the card under it is let go, and no drag
// starts however long the finger stays.
TEST_F(ArmyWindowTest, MovingTheListLetsGoOfTheCardUnderTheFinger) {
  P::heroeLvl.fill(1);
  P::UnitsTechMercenary.fill(true);
  UIWindowAttack* w = Open();
  w->ButtonUnitsSoldiers();
  Step();
  ASSERT_FALSE(w->unitCardsArray.empty());
  UIUnitCard* card = w->unitCardsArray.front().get();
  engine::ui::PointerEventData e;
  card->OnPointerDown(e);
  Step();
  ASSERT_NE(w->soldierScroll.get(), nullptr);
  w->soldierScroll.get()->onValueChanged.Invoke({0, 0.5f});  // the list moved under the finger
  EXPECT_FALSE(card->isPointerDown);
  RunSeconds(1);
  EXPECT_FALSE(card->isDragging);
  EXPECT_FALSE(w->isDragging);
}

TEST_F(ArmyWindowTest, ALegionBehindAnEmptyOneIsRemovedAndRestoringRunsTabByTab) {
  P::heroeLvl[0] = 1;
  P::UnitsTechMercenary[2] = true;
  // Saved: a hero in legion 1, a mercenary in legion 2, a swordsman in legion 3.
  engine::Prefs::SetInt(IndexedKey(keys::kAttackFormationTypePrefix, 0), static_cast<int>(ArmyType::Heroe));
  engine::Prefs::SetInt(IndexedKey(keys::kAttackFormationIndexPrefix, 0), 0);
  engine::Prefs::SetInt(IndexedKey(keys::kAttackFormationTypePrefix, 6), static_cast<int>(ArmyType::Mercenary));
  engine::Prefs::SetInt(IndexedKey(keys::kAttackFormationIndexPrefix, 6), 2);
  engine::Prefs::SetInt(IndexedKey(keys::kAttackFormationTypePrefix, 12), static_cast<int>(ArmyType::Soldier));
  engine::Prefs::SetInt(IndexedKey(keys::kAttackFormationIndexPrefix, 12), static_cast<int>(UnitType::Sword));
  UIWindowAttack* w = Open();
  // The mercenary came back first, while legion 1 was still empty: it is dropped.
  EXPECT_EQ(w->unitTypeSelected[0], ArmyType::Heroe);
  EXPECT_EQ(w->unitTypeSelected[6], ArmyType::None);
  EXPECT_EQ(w->unitTypeSelected[12], ArmyType::None);
  EXPECT_FALSE(w->slotArmyArray[12].get()->gameObject()->activeSelf());

  // Emptying legion 1 clears and hides the others.
  w->ReleaseCard("", Faction::Roman, ArmyType::Soldier, static_cast<int>(UnitType::Sword), 10, 1, 2, 7);
  EXPECT_EQ(w->unitTypeSelected[7], ArmyType::Soldier);
  w->ClickSlotRemove(0);
  RunSeconds(0.2f);
  EXPECT_EQ(w->unitTypeSelected[0], ArmyType::None);
  EXPECT_EQ(w->unitTypeSelected[7], ArmyType::None);
  EXPECT_FALSE(w->slotArmyArray[7].get()->gameObject()->activeSelf());
  EXPECT_FALSE(w->buttonAttack.get()->interactable());
}

TEST_F(ArmyWindowTest, StartPaysHandsOverAndSavesOnceHoweverOftenItIsPressed) {
  UIWindowAttack* w = Open();
  const int sword = static_cast<int>(UnitType::Sword);
  w->ReleaseCard("", Faction::Roman, ArmyType::Soldier, sword, 40, 1, sword, -2);
  const float money = P::playerMoney();
  ASSERT_TRUE(w->buttonAttack.get()->interactable());
  w->ButtonStartAttack();
  w->ButtonStartAttack();  // a double tap in one frame
  EXPECT_FLOAT_EQ(P::playerMoney(), money - 40);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Attack);
  WaveRoman* army = LanternInjector::the().InjectInstance<WaveRoman>();
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->UnitTypeSelected()[0], ArmyType::Soldier);
  EXPECT_EQ(army->UnitIndexSelected()[0], sword);
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kAttackFormationTypePrefix, 0), -1), static_cast<int>(ArmyType::Soldier));
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kAttackFormationIndexPrefix, 0), -2), sword);
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kAttackFormationIndexPrefix, 1), -2), -1);
  EXPECT_FALSE(w->buttonAttack.get()->interactable());
  RunSeconds(4.5f);  // the loading screen shows at least 4 s
  EXPECT_EQ(world.scenes().activeSceneName(), "MainScene");
  EXPECT_FLOAT_EQ(P::playerMoney(), money - 40);
  EXPECT_NE(LanternInjector::the().InjectInstance<WaveRoman>(), nullptr);  // it outlives the map
}

}  // namespace
}  // namespace castra
