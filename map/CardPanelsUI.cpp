/*
 * Draws the three slots from PlayerPrefsController::cardsActivated and animates the bar around
 * them. That array holds the choice; the faces are only a view of it, brought up to date by
 * UpdateSelectedCards. Before the battle the bar listens for closing windows and slides in once
 * the base layer is reached. AnimateCardResume ends that phase: it stops listening, locks the slot
 * buttons, sends the slots back to the height saved by AnimateCardSelection and slides in the
 * summary column.
 */
#include "map/CardPanelsUI.h"

#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/CardSelectedUI.h"
#include "map/CardUI.h"
#include "map/CardsController.h"
#include "map/UICardSelectionMenu.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "ui/UIController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
using engine::Tween;
// Gives an empty string for an index outside the list, so a missing sprite name never reads out of
// bounds.
std::string At(const std::vector<std::string>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : std::string{};
}
// Has no range check: callers must pass 0 to 2.
bool Filled(int i) { return P::cardsActivated[static_cast<size_t>(i)].effect != CardEffect::None; }
}  // namespace

void CardPanelsUI::Awake() {
  LanternInjector::the().SetObject<CardPanelsUI>(this);
  for (int i = 0; i < 3; ++i) {
    // Until UpdateSelectedCards runs, the bar behaves as if it were empty: only the first slot can
    // be pressed.
    if (auto* b = buttonCardSelector[static_cast<size_t>(i)].get()) b->SetInteractable(i == 0);
    if (auto* r = removeButtons[static_cast<size_t>(i)].get()) r->gameObject()->SetActive(false);
  }
}

void CardPanelsUI::Start() {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* s = layers_.get()) {
    s->layerClosed.AddCallback(this, &CardPanelsUI::OnLayerClosed);
    // Records the subscription, so that it is taken back once, either by AnimateCardResume or by
    // OnDestroy.
    listening_ = true;
  }
  UpdateSelectedCards();
}

void CardPanelsUI::OnDestroy() {
  if (UILayersController* s = layers_.get(); s && listening_)
    s->layerClosed.RemoveCallback(LanternTypedSignal<UILayer>::CallbackType(this, &CardPanelsUI::OnLayerClosed));
  if (LanternInjector::the().InjectInstance<CardPanelsUI>() == this) LanternInjector::the().RemoveObject<CardPanelsUI>();
}

void CardPanelsUI::OnLayerClosed(UILayer) {
  // A window may close while others are still open above the base layer; the slide waits for the
  // last of them.
  if (UILayersController* s = layers_.get(); s && s->onBaseLayer()) AnimateCardSelection();
}

void CardPanelsUI::ShowCardActivationPanel(int index) {
  // Through the display's card button, which opens the picker for the slot.
  if (UIController* display = LanternInjector::the().InjectInstance<UIController>())
    display->ButtonPressCardsActivation(index);
  else
    UICardSelectionMenu::Open(index);
}

void CardPanelsUI::ApplyCardEffects() {
  CardsController::SetActivatedPowers();
  if (UpgradesController* field = LanternInjector::the().InjectInstance<UpgradesController>()) field->UpdateBonusValues();
}

void CardPanelsUI::RemoveCard(int index) {
  if (index < 0 || index > 2) return;
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickClose);
  auto& slots = P::cardsActivated;
  slots[static_cast<size_t>(index)] = CardBase{};
  // Closes the gap by moving later cards one place down, in ascending order so that each move
  // opens the gap for the next. With A, B, C and index 0 removed, B goes to slot 0, then C to slot
  // 1, and slot 2 is left empty.
  for (int i = index; i <= 1; ++i)
    if (!Filled(i) && Filled(i + 1)) {
      slots[static_cast<size_t>(i)] = CardBase(slots[static_cast<size_t>(i + 1)].effect, slots[static_cast<size_t>(i + 1)].grade);
      slots[static_cast<size_t>(i + 1)] = CardBase{};
    }
  UpdateSelectedCards();
  ApplyCardEffects();
}

void CardPanelsUI::AnimateCardSelection() {
  if (!P::cardWasDrawed() || cardAnimationInited) return;
  // The height has to be read before the tweens start and only once, which cardAnimationInited
  // ensures; a second run would save the shown height as the original.
  if (auto* rt = transformCardSelector[0].get()) cardSelectorOriginalY = rt->anchoredPosition().y;
  for (int i = 0; i < 3; ++i)
    if (auto* rt = transformCardSelector[static_cast<size_t>(i)].get())
      Tween::MoveAnchored(rt->gameObject(), {rt->anchoredPosition().x, 0}, 0.6f)
          .SetEase(engine::Ease::OutSine)
          .SetDelay(0.1f * static_cast<float>(i));
  cardAnimationInited = true;
}

void CardPanelsUI::UpdateSelectedCards() {
  for (int i = 0; i < 3; ++i) {
    const size_t s = static_cast<size_t>(i);
    const CardBase& card = P::cardsActivated[s];
    const bool filled = card.effect != CardEffect::None;
    if (auto* r = removeButtons[s].get()) r->gameObject()->SetActive(filled);
    // A slot can be pressed only if the one before it is filled, which keeps the cards contiguous:
    // with one card, slots 0 and 1 respond and slot 2 does not.
    if (auto* b = buttonCardSelector[s].get()) b->SetInteractable(i == 0 || Filled(i - 1));
    if (filled) {
      const float percent = ConfigPrefsController::GetCardEffectAmount(card.effect, card.grade);
      // Creates the face on first use and keeps it in the given reference, so later updates only
      // show it again. The result is null if there is no place for it or the template gives no
      // CardSelectedUI.
      auto face = [](engine::Ref<CardSelectedUI>& ref, const char* path, engine::ui::RectTransform* place) {
        if (!ref && place)
          if (engine::GameObject* go = engine::Resources::Instantiate(path, place->gameObject()))
            ref = go->GetComponent<CardSelectedUI>();
        if (CardSelectedUI* f = ref.get()) f->gameObject()->SetActive(true);
        return ref.get();
      };
      // The sprite lists have no entry for None, so the effect with value 1 uses index 0.
      const int e = static_cast<int>(card.effect) - 1;
      const int g = static_cast<int>(card.grade);
      // The empty background name makes SetCardInfo keep the background the slot face already has;
      // only the summary face gets one by grade.
      if (CardSelectedUI* f = face(cardSelected[s], SLOT_FACE_PATH, transformCardSelectContainer[s].get()))
        f->SetCardInfo(At(cardSprite, e), At(gradeSprites, g), percent, {});
      if (CardSelectedUI* f = face(cardResume[s], RESUME_FACE_PATH, transformCardResume[s].get()))
        f->SetCardInfo(At(cardIcon, e), At(gradeSprites, g), percent, At(backgroundGradeSprites, g));
      if (auto* img = selectorsEmptyImage[s].get()) img->SetEnabled(false);
    } else if (cardSelected[s] || cardResume[s]) {
      // The faces are hidden rather than destroyed, ready for the next card in this slot.
      if (CardSelectedUI* f = cardSelected[s].get()) f->gameObject()->SetActive(false);
      if (CardSelectedUI* f = cardResume[s].get()) f->gameObject()->SetActive(false);
      if (auto* img = selectorsEmptyImage[s].get()) img->SetEnabled(true);
    }
  }
}

// Turns the picked card view into a flying copy: it loses its counter and shadow, moves under the
// slot, pulses and glides into place. The slot face is refreshed when the glide ends, as the view
// begins to fade.
void CardPanelsUI::AnimateSelectedCard(CardUI* view, int slot) {
  if (!view || slot < 0 || slot > 2) return;
  view->SetData(view->effect(), view->grade(), view->type(), 0, false, true);
  engine::GameObject* go = view->gameObject();
  if (auto* place = transformCardSelector[static_cast<size_t>(slot)].get()) go->SetParent(place->gameObject(), false);
  if (auto* shadow = view->imageShadow.get()) shadow->gameObject()->SetActive(false);
  const engine::Vec3 s = go->transform().localScale();
  Tween::Scale(go, {s.x + 0.1f, s.y + 0.1f, s.z}, 0.1f).SetLoopPingPong(1).SetIgnoreTimeScale();
  // The tween may outlive the card or the bar, so the callback holds references and checks both
  // instead of using raw pointers.
  engine::Ref<CardUI> card(view);
  engine::Ref<CardPanelsUI> self(this);
  Tween::MoveAnchored(go, {0, -10}, 0.3f).SetDelay(0.2f).SetEase(engine::Ease::OutCubic).SetOnComplete([card, self] {
    if (CardUI* c = card.get()) c->FadeAndDestroy();
    if (CardPanelsUI* bar = self.get()) bar->UpdateSelectedCards();
  });
}

void CardPanelsUI::AnimateCardResume() {
  // Done before the early return below, so that a window closed during the battle cannot start
  // AnimateCardSelection even if the slots were never shown.
  if (UILayersController* s = layers_.get(); s && listening_) {
    s->layerClosed.RemoveCallback(LanternTypedSignal<UILayer>::CallbackType(this, &CardPanelsUI::OnLayerClosed));
    listening_ = false;
  }
  if (!cardAnimationInited) return;
  int n = 0;
  for (int i = 0; i < 3; ++i) n += Filled(i);
  const float h = transformCardResume[0] ? transformCardResume[0]->size().y : 0;
  const float total = resumeContainer ? resumeContainer->size().y : 0;
  // Spreads the n cards with equal gaps above, between and below. With a height of 600, cards of
  // 120 and n = 2 the gap is (600 - 240) / 3 = 120, so the cards start at 120 and 360. Dividing by
  // n + 1 also holds for no cards.
  const float gap = (total - h * static_cast<float>(n)) / static_cast<float>(n + 1);
  float y = gap;
  for (int i = 0; i < 3; ++i) {
    const size_t s = static_cast<size_t>(i);
    const float delay = 0.1f * static_cast<float>(i);
    if (auto* b = buttonCardSelector[s].get()) b->SetInteractable(false);
    if (auto* rt = transformCardSelector[s].get())
      Tween::MoveAnchored(rt->gameObject(), {rt->anchoredPosition().x, cardSelectorOriginalY}, 1)
          .SetEase(engine::Ease::OutSine)
          .SetDelay(delay);
    if (!Filled(i)) continue;
    if (auto* rt = transformCardResume[s].get()) {
      // The height is set at once, so the tween that follows moves the card sideways only.
      rt->SetAnchoredPosition({rt->anchoredPosition().x, -y});
      Tween::MoveAnchored(rt->gameObject(), {notchedScreen ? 30.0f : 10.0f, -y}, 1)
          .SetEase(engine::Ease::OutSine)
          .SetDelay(delay);
    }
    y += h + gap;
  }
}

}  // namespace castra
