/*
 * Shows the cards about to be merged beside the result, then trades them in the player's
 * collection. SetData has to run before a confirmation: it stores the card, counts the owned
 * copies and builds the previews, and ButtonConfirm relies on that count. Confirm and cancel both
 * set closed_, release the window slot and destroy the object, so whichever comes first wins and
 * the other does nothing.
 */
#include "map/CardMixConfirmDialog.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/CardUI.h"
#include "map/CardsController.h"
#include "map/CardsMixAnimation.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void CardMixConfirmDialog::Awake() {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
}

void CardMixConfirmDialog::SetData(CardEffect e, CardGrade g, CardType t) {
  effect = e;
  grade = g;
  type = t;
  count = 0;
  if (CardsController* cc = LanternInjector::the().InjectInstance<CardsController>()) {
    // The totals are refreshed before they are read. Without a CardsController the count stays 0
    // and the confirm button ends up disabled.
    cc->UpdateCards();
    count = cc->GetCardCount(e, t).gradeAmmount[static_cast<size_t>(g)];
  }
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* place = cardsToUpgradeTransform[static_cast<size_t>(i)].get();
    engine::GameObject* go = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, place ? place : gameObject());
    if (!go) continue;
    go->transform().SetLocalScale({0.7f, 0.7f, 1});
    if (auto* v = go->GetComponent<CardUI>()) {
      // Owned copies fill the first places and the rest get the empty look with the stars of the
      // grade: with count 2, places 0 and 1 show the card and place 2 is empty.
      if (i < std::min(3, count)) v->SetData(e, g, t, 1, true, true);
      else v->SetData(CardEffect::None, g, t, 0, true, true);
    }
  }
  if (auto* text = dialogText.get()) {
    // The hint tells how many cards are missing, not how many are owned, so count 2 picks the text
    // for one card left.
    text->gameObject()->SetActive(count == 1 || count == 2);
    if (count == 2) text->text = engine::Localization::Get("CARDS/one_card_left");
    if (count == 1) text->text = engine::Localization::Get("CARDS/two_cards_left");
  }
  if (auto* b = buttonConfirm.get()) b->SetInteractable(count >= CardsController::UPGRADE_CARDS_NEEDED && g != CardGrade::Gold);
  if (g != CardGrade::Gold) {
    engine::GameObject* place = newCardTransform ? newCardTransform.get() : gameObject();
    if (engine::GameObject* go = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, place))
      if (auto* v = go->GetComponent<CardUI>()) v->SetData(e, static_cast<CardGrade>(static_cast<int>(g) + 1), t, 1, true, true);
  }
}

void CardMixConfirmDialog::ButtonCancel() {
  if (closed_) return;
  closed_ = true;
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickClose);
  engine::Destroy(gameObject());
}

void CardMixConfirmDialog::ButtonConfirm() {
  // Repeats the conditions of the button, so a direct call cannot start a merge without enough
  // cards or beyond Gold.
  if (closed_ || count < CardsController::UPGRADE_CARDS_NEEDED || grade == CardGrade::Gold) return;
  closed_ = true;
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickDefault);
  if (engine::GameObject* go = engine::Resources::Instantiate(CardsMixAnimation::PATH))
    if (auto* anim = go->GetComponent<CardsMixAnimation>()) anim->Initialize(effect, grade, type);
  ApplyCardUpgrade(effect, grade);
  engine::Destroy(gameObject());
}

void CardMixConfirmDialog::ApplyCardUpgrade(CardEffect e, CardGrade g) {
  for (int i = 0; i < CardsController::UPGRADE_CARDS_NEEDED; ++i) CardsController::RemoveFromCollection(e, g);
  // The clamp keeps the grade inside the enumeration if a caller passes the last one;
  // ButtonConfirm already turns Gold away.
  const CardGrade next = static_cast<CardGrade>(std::min(static_cast<int>(g) + 1, kCardGradeLast));
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("upgradeCard", {{"currentWave", std::to_string(PlayerPrefsController::playerWave())},
                                          {"cardName", std::string(CardGradeName(next)) + CardEffectName(e)}});
  CardsController::AddToCollection(CardBase(e, next));
  // Saving comes after both the removal and the addition, so what is stored is the finished trade.
  PlayerPrefsController::SaveCards();
}

void CardMixConfirmDialog::Update() {
  if (UILayersController* s = layers_.get(); s && !closed_ && s->BackKeyFor(layer_)) ButtonCancel();
}

}  // namespace castra
