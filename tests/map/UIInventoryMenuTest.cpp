/*
 * Checks how the inventory menu lays out owned cards and how taps drive its merge button. Cards
 * are given and slotted through the fixture before the menu is opened, then the tests read the
 * visible card widgets, their positions and the button state.
 */
#include "map/UIInventoryMenu.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/CardUI.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"

namespace castra {
namespace {

using E = CardEffect;
using G = CardGrade;

class UIInventoryMenuTest : public test::OffersTest {
 protected:
  UIInventoryMenuTest() {
    MapResources::Register();
    services->AddComponent<CardsController>();
  }
  UIInventoryMenu* Open() {
    auto* inv = engine::Resources::Instantiate(UIInventoryMenu::PATH)->GetComponent<UIInventoryMenu>();
    // The step lets the new menu run once before a test reads its cards.
    Step();
    return inv;
  }
  // Widgets that are gone or inactive are skipped, and the menu's own order is kept, so tests can
  // index the result.
  static std::vector<CardUI*> Shown(UIInventoryMenu* inv) {
    std::vector<CardUI*> out;
    for (auto& ref : inv->cardsUIScript)
      if (CardUI* c = ref.get(); c && c->gameObject()->activeSelf()) out.push_back(c);
    return out;
  }
  static engine::Vec2 Pos(CardUI* c) { return c->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition(); }
};

TEST_F(UIInventoryMenuTest, ColumnsByEffectRowsByGradeWithoutSlottedCards) {
  Own(E::MeleeDamage, G::Bronze, 2);
  Own(E::MeleeDamage, G::Gold);
  Own(E::HeroesDamage, G::Silver);
  Own(E::CavalryDamage, G::Silver);
  // The only cavalry card goes into a slot, so it gets neither a widget nor a column of its own.
  Slot(0, E::CavalryDamage, G::Silver);
  UIInventoryMenu* inv = Open();
  auto cards = Shown(inv);
  ASSERT_EQ(cards.size(), 3u);  // hero silver; melee bronze and gold; the cavalry card is slotted
  // Two columns 210 apart; rows at 47.5, -7.5, -62.5 by grade; the silver melee row empty.
  EXPECT_FLOAT_EQ(Pos(cards[0]).x, -105);
  EXPECT_FLOAT_EQ(Pos(cards[0]).y, -7.5f);
  EXPECT_EQ(cards[1]->effect(), E::MeleeDamage);
  EXPECT_FLOAT_EQ(Pos(cards[1]).x, 105);
  EXPECT_FLOAT_EQ(Pos(cards[1]).y, 47.5f);
  // Two copies of the same card share one widget that carries the count.
  EXPECT_EQ(cards[1]->amount(), 2);
  // The row depends on the grade alone: gold stays in the third row although the silver row above
  // it is empty.
  EXPECT_FLOAT_EQ(Pos(cards[2]).y, -62.5f);
  EXPECT_EQ(inv->titleText->text, "Attack cards");
  EXPECT_FALSE(inv->textNoCards->gameObject()->activeSelf());

  // The filter switches from attack to defence cards, and none of those are owned.
  inv->ToggleTypeFilter();
  EXPECT_TRUE(Shown(inv).empty());
  EXPECT_TRUE(inv->textNoCards->gameObject()->activeSelf());
  EXPECT_EQ(inv->textNoCards->text, "You have no defence cards");
  EXPECT_FALSE(inv->upgradeButton->interactable());
}

TEST_F(UIInventoryMenuTest, TappingTheSelectedCardAgainDeselectsItAndDisablesTheMerge) {
  Own(E::MeleeDamage, G::Silver);
  Own(E::SpearDamage, G::Gold);
  UIInventoryMenu* inv = Open();
  auto cards = Shown(inv);
  ASSERT_EQ(cards.size(), 2u);
  CardUI* silver = cards[0];
  CardUI* gold = cards[1];
  inv->Tap(silver);
  EXPECT_EQ(inv->selectedCard.get(), silver);
  EXPECT_TRUE(inv->upgradeButton->interactable());  // even one copy: the dialog refuses
  EXPECT_EQ(inv->upgradeText->text, "Upgrade");
  inv->Tap(nullptr);  // beside the cards: the selection stays
  EXPECT_EQ(inv->selectedCard.get(), silver);
  EXPECT_TRUE(inv->upgradeButton->interactable());
  inv->Tap(silver);
  EXPECT_EQ(inv->selectedCard.get(), nullptr);
  EXPECT_FALSE(inv->upgradeButton->interactable());
  EXPECT_FALSE(silver->selected());
  inv->Tap(gold);
  // Gold cannot be merged further, so selecting it leaves the button disabled, with a label that
  // says why.
  EXPECT_FALSE(inv->upgradeButton->interactable());
  EXPECT_EQ(inv->upgradeText->text, "MAX");

  inv->ButtonClose();
  Step();
  EXPECT_TRUE(stack->onBaseLayer());
}

}  // namespace
}  // namespace castra
