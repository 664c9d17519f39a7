/*
 * Exercises the bar of three card slots, the picker that fills them and the summary column beside
 * them. A pick writes the card to the activated slots and updates the multipliers, and the bar
 * then decides which selector and remove buttons are usable. The world screen decides whether the
 * picker offers attack or defence cards, so it is set before a picker opens. Slots, owned cards
 * and multipliers are static state that the tests read directly.
 */
#include "map/CardPanelsUI.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainController.h"
#include "map/CardUI.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"
#include "map/UICardSelectionMenu.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using E = CardEffect;
using G = CardGrade;

class CardPanelsUITest : public test::OffersTest {
 protected:
  CardPanelsUITest() {
    MapResources::Register();
    cards = services->AddComponent<CardsController>();
    bar = engine::Resources::Instantiate(CardPanelsUI::PATH)->GetComponent<CardPanelsUI>();
    Step();
  }
  // The world screen is static and the tests change it, so it goes back to Upgrade for whichever
  // test runs next.
  ~CardPanelsUITest() override { MainController::worldScreen = WorldScreen::Upgrade; }
  // Effects in slot order, empty slots included as None, so a gap or a wrong order shows up in one
  // comparison.
  static std::vector<E> Slots() {
    std::vector<E> out;
    for (const CardBase& c : P::cardsActivated) out.push_back(c.effect);
    return out;
  }
  // The step after opening lets a frame pass before the test reads the cards or picks one.
  UICardSelectionMenu* OpenPicker(int slot) {
    UICardSelectionMenu* p = UICardSelectionMenu::Open(slot);
    Step();
    return p;
  }
  CardUI* CardIn(UICardSelectionMenu* p, E e, G g) {
    for (auto& ref : p->cards)
      if (CardUI* c = ref.get(); c && c->effect() == e && c->grade() == g) return c;
    return nullptr;
  }
  CardsController* cards = nullptr;
  CardPanelsUI* bar = nullptr;
};

// Slots fill from the left, a removal closes the gap, and a new grade of a slotted effect
// replaces that slot; the multipliers follow every change.
TEST_F(CardPanelsUITest, SlotsFillFromTheLeftAndStayContiguous) {
  Own(E::TowerDamage, G::Bronze, 2);
  Own(E::TowerDamage, G::Silver);
  Own(E::ArcherDamage, G::Bronze);
  Own(E::ExtraWallLife, G::Gold);
  MainController::worldScreen = WorldScreen::Defend;
  // Only the first empty slot can be pressed, which keeps the slots free of gaps.
  EXPECT_TRUE(bar->buttonCardSelector[0]->interactable());
  EXPECT_FALSE(bar->buttonCardSelector[1]->interactable());

  UICardSelectionMenu* picker = OpenPicker(0);
  picker->Pick(CardIn(picker, E::TowerDamage, G::Bronze));
  picker = OpenPicker(1);
  picker->Pick(CardIn(picker, E::ArcherDamage, G::Bronze));
  picker = OpenPicker(2);
  picker->Pick(CardIn(picker, E::ExtraWallLife, G::Gold));
  RunSeconds(1);
  EXPECT_EQ(Slots(), (std::vector<E>{E::TowerDamage, E::ArcherDamage, E::ExtraWallLife}));
  EXPECT_FLOAT_EQ(CardsController::Power_Defence_WallLife, 1.6f);
  EXPECT_TRUE(bar->removeButtons[2]->gameObject()->activeSelf());

  // Silver tower picked for slot 2: it replaces the bronze tower in slot 0.
  picker = OpenPicker(2);
  // The return value is the slot really used: 0, where the effect already sits, and not the
  // requested 2.
  const int slot = picker->SelectCard(E::TowerDamage, G::Silver);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(P::cardsActivated[0].grade, G::Silver);
  EXPECT_FLOAT_EQ(CardsController::Power_Defence_DamageTower, 1.75f);

  // Archer moves from slot 1 to 0 and wall life from 2 to 1, so the empty slot ends up last and
  // the tower multiplier falls back to 1.
  bar->RemoveCard(0);
  EXPECT_EQ(Slots(), (std::vector<E>{E::ArcherDamage, E::ExtraWallLife, E::None}));
  EXPECT_EQ(CardsController::Power_Defence_DamageTower, 1.0f);
  // With two cards left, slot 2 is the first free one again: it can be picked for but has nothing
  // to remove.
  EXPECT_TRUE(bar->buttonCardSelector[2]->interactable());
  EXPECT_FALSE(bar->removeButtons[2]->gameObject()->activeSelf());
}

TEST_F(CardPanelsUITest, PickerLayoutAndTexts) {
  // The values fit width + 80 * (5 - columns) / 3. Two columns give 150 + 80 = 230, three give 150
  // + 53.33 = 203.33, and at five the extra is gone. A width of 130 gets the same 80 for two
  // columns.
  EXPECT_FLOAT_EQ(UICardSelectionMenu::ColumnWidth(150, 2), 230);
  EXPECT_NEAR(UICardSelectionMenu::ColumnWidth(150, 3), 203.33f, 0.01f);
  EXPECT_NEAR(UICardSelectionMenu::ColumnWidth(150, 4), 176.67f, 0.01f);
  EXPECT_FLOAT_EQ(UICardSelectionMenu::ColumnWidth(150, 5), 150);
  EXPECT_FLOAT_EQ(UICardSelectionMenu::ColumnWidth(130, 2), 210);

  // Attack cards on the invasion screen: two columns 230 apart, grades top down.
  MainController::worldScreen = WorldScreen::Attack;
  Own(E::MeleeDamage, G::Bronze);
  Own(E::MeleeDamage, G::Gold);
  Own(E::SpearDamage, G::Silver);
  // A defence card, which the attack picker must leave out: four cards are owned and three are
  // listed.
  Own(E::TowerDamage, G::Silver);
  UICardSelectionMenu* picker = OpenPicker(0);
  ASSERT_EQ(picker->cards.size(), 3u);
  auto pos = [](CardUI* c) { return c->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition(); };
  // Two columns 230 apart are centred on zero, so they stand at -115 and 115.
  EXPECT_FLOAT_EQ(pos(CardIn(picker, E::MeleeDamage, G::Bronze)).x, -115);
  EXPECT_FLOAT_EQ(pos(CardIn(picker, E::MeleeDamage, G::Bronze)).y, 0);
  EXPECT_FLOAT_EQ(pos(CardIn(picker, E::MeleeDamage, G::Gold)).y, -150);
  EXPECT_FLOAT_EQ(pos(CardIn(picker, E::SpearDamage, G::Silver)).x, 115);
  EXPECT_FALSE(picker->textNoCards->gameObject()->activeSelf());
  picker->Pick(nullptr);  // a tap beside the cards only closes
  Step();
  EXPECT_TRUE(stack->onBaseLayer());
  // Closing without a choice must leave the slot empty.
  EXPECT_EQ(P::cardsActivated[0].effect, E::None);

  // No defence cards at all, then all of them slotted.
  P::cardEffectArray.clear();
  P::cardGradeArray.clear();
  MainController::worldScreen = WorldScreen::Defend;
  picker = OpenPicker(0);
  EXPECT_EQ(picker->textNoCards->text, "You have no defence cards");
  picker->Pick(nullptr);
  Own(E::ArcherDamage, G::Bronze);
  // The only owned defence card is now in slot 0, so the picker for slot 1 has nothing to list but
  // gives a different reason than for an empty collection.
  Slot(0, E::ArcherDamage, G::Bronze);
  picker = OpenPicker(1);
  EXPECT_EQ(picker->textNoCards->text, "All your defence cards are in use");
}

TEST_F(CardPanelsUITest, SummaryColumnCentresOneCard) {
  P::cardWasDrawed(true);
  Own(E::ArcherDamage, G::Bronze);
  Slot(0, E::ArcherDamage, G::Bronze);
  bar->UpdateSelectedCards();
  bar->AnimateCardSelection();
  EXPECT_TRUE(bar->cardAnimationInited);
  bar->AnimateCardResume();
  const float h = bar->transformCardResume[0]->size().y;
  const float total = bar->resumeContainer->size().y;
  // One card gets half of the free height above it: with a container of 300 and a card of 100, y
  // would be -100.
  EXPECT_FLOAT_EQ(bar->transformCardResume[0]->anchoredPosition().y, -(total - h) / 2);
  // An occupied slot cannot be picked for again until its card is removed.
  EXPECT_FALSE(bar->buttonCardSelector[0]->interactable());
}

}  // namespace
}  // namespace castra
