/*
 * Covers merging three equal cards into one of the next grade, first through the confirm dialog
 * alone and then from the inventory with its animation. Tapping a card and pressing upgrade opens
 * the dialog; confirming changes the collection, logs an event and starts the animation, which
 * holds the time scale at zero until it ends. Card arrays and the time scale are static state
 * shared by the tests, so they are cleared or put back by hand.
 */
#include "map/CardMixConfirmDialog.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interface/TimeController.h"
#include "map/CardUI.h"
#include "map/CardsMixAnimation.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"
#include "map/UIInventoryMenu.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using E = CardEffect;
using G = CardGrade;

class CardMixTest : public test::OffersTest {
 protected:
  CardMixTest() {
    MapResources::Register();
    services->AddComponent<TimeController>();
    services->AddComponent<CardsController>();
  }
  UIInventoryMenu* OpenInventory() {
    auto* inv = engine::Resources::Instantiate(UIInventoryMenu::PATH)->GetComponent<UIInventoryMenu>();
    Step();
    return inv;
  }
  // Looks only at active card objects, so null means the inventory does not show that effect and
  // grade, even if an inactive object still carries them.
  CardUI* Shown(UIInventoryMenu* inv, E e, G g) {
    for (auto& ref : inv->cardsUIScript)
      if (CardUI* c = ref.get(); c && c->gameObject()->activeSelf() && c->effect() == e && c->grade() == g) return c;
    return nullptr;
  }
  // The card type is taken from a CardBase built for the same effect and grade, so the three
  // arguments agree.
  CardMixConfirmDialog* Dialog(E e, G g) {
    auto* d = engine::Resources::Instantiate(CardMixConfirmDialog::PATH)->GetComponent<CardMixConfirmDialog>();
    d->SetData(e, g, CardBase(e, g).type);
    return d;
  }
};

TEST_F(CardMixTest, ConfirmingMergesThreeAndAppendsTheNextGrade) {
  struct Case {
    int owned;
    bool confirmable;
    const char* text;  // "" when hidden
    int leftAfter;
  };
  // A merge takes exactly three: 5 owned leave 2, and 3 leave none. With fewer the button is off,
  // a text names the shortfall and cancelling keeps the count.
  const Case cases[] = {{3, true, "", 0}, {5, true, "", 2}, {2, false, "One more card is needed", 2},
                        {1, false, "Two more cards are needed", 1}};
  for (const Case& c : cases) {
    P::cardEffectArray.clear();
    P::cardGradeArray.clear();
    Own(E::TowerDamage, G::Bronze, c.owned);
    // A bystander card: without an append, the last effect would be MeleeDamage and the check on
    // the new card would fail.
    Own(E::MeleeDamage, G::Silver);
    CardMixConfirmDialog* d = Dialog(E::TowerDamage, G::Bronze);
    EXPECT_EQ(d->buttonConfirm->interactable(), c.confirmable) << c.owned;
    EXPECT_EQ(d->dialogText->gameObject()->activeSelf(), *c.text != 0) << c.owned;
    if (*c.text) {
      EXPECT_EQ(d->dialogText->text, c.text);
    }
    if (c.confirmable) d->ButtonConfirm();
    else d->ButtonCancel();
    EXPECT_EQ(CardsController::CountInCollection(E::TowerDamage, G::Bronze), c.leftAfter) << c.owned;
    if (c.confirmable) {
      EXPECT_EQ(P::cardEffectArray.back(), E::TowerDamage);
      EXPECT_EQ(P::cardGradeArray.back(), G::Silver);
    }
    // Longer than the merge animation, so it is over before the next case opens its dialog.
    RunSeconds(5);
  }
  // Only the two confirmed cases log an event; the cancelled ones do not.
  EXPECT_EQ(analytics->Named("upgradeCard").size(), 2u);
  EXPECT_EQ(test::EventLog::Param(analytics->Named("upgradeCard")[0], "cardName"), "SilverTowerDamage");
}

// The merge freezes the game for its 4.6 s of unscaled time, restores the speed it found
// and redraws the inventory with the new card.
TEST_F(CardMixTest, TheMergeAnimationFreezesTheGameAndRedrawsTheInventory) {
  Own(E::MeleeDamage, G::Bronze, 3);
  UIInventoryMenu* inv = OpenInventory();
  CardUI* bronze = Shown(inv, E::MeleeDamage, G::Bronze);
  ASSERT_NE(bronze, nullptr);
  EXPECT_EQ(bronze->amount(), 3);
  inv->Tap(bronze);
  inv->ButtonUpgradeSelectedCard();
  auto* dialog = world.FindObjectOfType<CardMixConfirmDialog>();
  ASSERT_NE(dialog, nullptr);
  // A speed other than the usual 1 shows that the old value is restored and not simply reset.
  engine::Time::SetTimeScale(2);
  dialog->ButtonConfirm();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  RunSeconds(4.4f);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // 4.4 s is still inside the animation; 4.4 + 0.4 = 4.8 s is past its end.
  RunSeconds(0.4f);
  EXPECT_EQ(engine::Time::timeScale(), 2);
  EXPECT_EQ(world.FindObjectOfType<CardsMixAnimation>(), nullptr);
  EXPECT_EQ(Shown(inv, E::MeleeDamage, G::Bronze), nullptr);
  ASSERT_NE(Shown(inv, E::MeleeDamage, G::Silver), nullptr);
  EXPECT_EQ(stack->currentLayer().instance.get(), inv->gameObject());
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace castra
