/*
 * Shows the player's unslotted cards of one type as a grid and lets one be picked for upgrading.
 * Start creates a fixed pool of card views, and UpdatePanel refills it from CardsController when
 * the filter changes or a layer above this window closes. Taps go from OnPointerClick to Tap,
 * which moves the single selection and sets the upgrade button to match. The layer callback added
 * in Start has to be removed before the object goes, and listening_ tells ButtonClose and
 * OnDestroy whether that is still to be done.
 */
#include "map/UIInventoryMenu.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/CardMixConfirmDialog.h"
#include "map/CardUI.h"
#include "map/UICardSelectionMenu.h"
#include "map/UIStoreMenu.h"

namespace castra {

namespace {
void Click(SfxUI id) {
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(id);
}
}  // namespace

void UIInventoryMenu::Awake() { LanternInjector::the().SetObject<UIInventoryMenu>(this); }

void UIInventoryMenu::OnDestroy() {
  // ButtonClose clears listening_ when it has removed the callback itself. This covers destruction
  // by another route, such as a scene change, after which the signal would still point at a dead
  // component.
  if (UILayersController* s = layers_.get(); s && listening_)
    s->layerClosed.RemoveCallback(LanternTypedSignal<UILayer>::CallbackType(this, &UIInventoryMenu::OnLayerClosed));
  // If another inventory has registered itself in the meantime, its entry must stay.
  if (LanternInjector::the().InjectInstance<UIInventoryMenu>() == this)
    LanternInjector::the().RemoveObject<UIInventoryMenu>();
}

void UIInventoryMenu::Start() {
  Click(SfxUI::ClickDefault);
  cardsController_ = LanternInjector::the().InjectInstance<CardsController>();
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* s = layers_.get()) {
    layer_ = s->AddLayer(gameObject(), false);
    s->layerClosed.AddCallback(this, &UIInventoryMenu::OnLayerClosed);
    listening_ = true;
  }
  engine::GameObject* parent = cardContainerTransform ? cardContainerTransform.get() : gameObject();
  for (auto& slot : cardsUIScript) {
    engine::GameObject* go = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, parent);
    // A view that can't be created leaves its slot null, which UpdatePanel tests for.
    if (!go) continue;
    go->transform().SetLocalScale({0.65f, 0.65f, 1});
    slot = go->GetComponent<CardUI>();
    if (CardUI* v = slot.get()) v->SetRaycasteable(true);
  }
  if (auto* glow = helpGlowImage.get()) {
    glow->gameObject()->SetActive(!CardsController::helpOpened());
    // The pulse ignores the time scale, so it keeps running while game time is stopped.
    glow_ = engine::Tween::Color(glow, engine::Color{1, 1, 1, 0.25f}, 0.4f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoopPingPong()
                .SetIgnoreTimeScale();
  }
  // The knob's starting x is taken as the offensive side, and ToggleTypeFilter mirrors it for the
  // defensive one: 40 becomes -40.
  if (auto* knob = toggleTransform.get()) togglePositionX = knob->anchoredPosition().x;
  cardTypeFilter = CardType::Offensive;
  UpdatePanel();
}

void UIInventoryMenu::OnLayerClosed(UILayer) {
  // The signal also fires for other windows' layers, so the grid is refreshed only once this
  // window is on top again, when a window above it may have changed the cards.
  if (UILayersController* s = layers_.get(); s && !closed_ && s->currentLayer() == layer_) UpdatePanel();
}

void UIInventoryMenu::ClearSelection() {
  if (CardUI* c = selectedCard.get()) c->DeselectCard();
  selectedCard = nullptr;
  UpdateMergeButton(nullptr);
}

// No card disables the button but keeps the upgrade label. Gold has no higher grade, so it
// disables the button and shows the maximum label.
void UIInventoryMenu::UpdateMergeButton(const CardUI* card) {
  if (auto* b = upgradeButton.get()) b->SetInteractable(card && card->grade() != CardGrade::Gold);
  if (auto* t = upgradeText.get())
    t->text = engine::Localization::Get(card && card->grade() == CardGrade::Gold ? "NORMAL/max_big" : "NORMAL/upgrade");
}

void UIInventoryMenu::UpdatePanel() {
  // Goes first because the views are about to be given other cards; a kept selection would then
  // stand for whichever card landed in that view.
  ClearSelection();
  CardsController* cc = cardsController_.get();
  if (cc) {
    cc->UpdateCards();
    filteredCardData = cc->GetFilteredCardData(cardTypeFilter, false);
  } else {
    filteredCardData = {};
  }
  int n = 0;
  // Counts the effects that have cards, which is the number of columns; an empty effect takes up
  // no width.
  for (const CardCount& c : filteredCardData) n += c.totalAmmount > 0;
  const bool offense = cardTypeFilter == CardType::Offensive;
  if (auto* t = textNoCards.get()) {
    t->gameObject()->SetActive(n == 0);
    t->text = engine::Localization::Get(offense ? "CARDS/no_cards_offense" : "CARDS/no_cards_defense");
  }
  if (auto* t = titleText.get()) t->text = engine::Localization::Get(offense ? "CARDS/offense_title" : "CARDS/defense_title");
  const float width = UICardSelectionMenu::ColumnWidth(130, n);
  // Centres the columns on x = 0. With three columns the first sits at -width and the others at 0
  // and +width; a single column sits at 0.
  float x = width * static_cast<float>(1 - n) / 2.0f;
  size_t next = 0;
  for (const CardCount& c : filteredCardData) {
    if (c.totalAmmount <= 0) continue;
    for (int g = 0; g < 3; ++g) {
      const int count = c.gradeAmmount[static_cast<size_t>(g)];
      if (count <= 0 || next >= cardsUIScript.size()) continue;
      CardUI* v = cardsUIScript[next++].get();
      if (!v) continue;
      v->gameObject()->SetActive(true);
      v->SetData(c.effect, static_cast<CardGrade>(g), cardTypeFilter, count, true, true);
      // Each grade has its own row, at y 47.5, -7.5 and -62.5, so a missing grade leaves a gap
      // instead of moving the others.
      if (auto* rt = v->gameObject()->GetComponent<engine::ui::RectTransform>())
        rt->SetAnchoredPosition({x, 47.5f - 55.0f * static_cast<float>(g)});
    }
    x += width;
  }
  // Views were handed out from the front, so those from next onwards still show cards of an
  // earlier fill and are hidden.
  for (; next < cardsUIScript.size(); ++next)
    if (CardUI* v = cardsUIScript[next].get()) v->gameObject()->SetActive(false);
}

void UIInventoryMenu::Tap(CardUI* hit) {
  if (hit) Click(SfxUI::ClickDefault);
  CardUI* current = selectedCard.get();
  // A miss with nothing selected also ends up here, since both pointers are null, and the button
  // stays disabled.
  if (hit == current) {
    // The selected card tapped again: deselected, nothing left to merge.
    ClearSelection();
    return;
  }
  if (hit && hit->effect() != CardEffect::None) {
    ClearSelection();
    selectedCard = hit;
    hit->SelectCard(true);
  }
  // A miss keeps the selection, so the button goes on following the card still selected.
  UpdateMergeButton(hit ? hit : current);
}

void UIInventoryMenu::OnPointerClick(engine::ui::PointerEventData& e) {
  CardUI* hit = nullptr;
  // Only the first raycast result counts. The search climbs its parents because the hit may be a
  // child graphic of the card, and a first result outside any card counts as a miss.
  for (const auto& r : engine::ui::UI::RaycastAll(e.position)) {
    for (engine::GameObject* go = r.gameObject; go && !hit; go = go->parent()) hit = go->GetComponent<CardUI>();
    break;
  }
  Tap(hit);
}

void UIInventoryMenu::ButtonUpgradeSelectedCard() {
  CardUI* card = selectedCard.get();
  if (!card) return;
  Click(SfxUI::ClickDefault);
  if (engine::GameObject* go = engine::Resources::Instantiate(CardMixConfirmDialog::PATH))
    if (auto* d = go->GetComponent<CardMixConfirmDialog>()) d->SetData(card->effect(), card->grade(), card->type());
}

void UIInventoryMenu::ToggleTypeFilter() {
  Click(SfxUI::ClickDefault);
  if (auto* knob = toggleTransform.get()) {
    engine::Tween::CancelAll(knob->gameObject());
    // The filter still holds the old type here, so leaving offensive sends the knob to the
    // mirrored side.
    const float x = cardTypeFilter == CardType::Offensive ? -togglePositionX : togglePositionX;
    engine::Tween::MoveAnchored(knob->gameObject(), {x, knob->anchoredPosition().y}, 0.1f).SetIgnoreTimeScale();
  }
  ClearSelection();
  cardTypeFilter = cardTypeFilter == CardType::Offensive ? CardType::Defensive : CardType::Offensive;
  UpdatePanel();
}

void UIInventoryMenu::SetCardTypeFilter(CardType type) {
  cardTypeFilter = type;
  UpdatePanel();
}

void UIInventoryMenu::ButtonChest() {
  Click(SfxUI::ClickDefault);
  UIStoreMenu::OpenThroughDisplay(static_cast<int>(UIStoreMenu::WindowPanel::Chests));
}

void UIInventoryMenu::ButtonInfo() {
  Click(SfxUI::ClickDefault);
  CardsController::helpOpened(true);
  if (auto* glow = helpGlowImage.get()) glow->gameObject()->SetActive(false);
  engine::Resources::Instantiate(HELP_PATH);
}

void UIInventoryMenu::ButtonClose() {
  // A second call, say from the back key in the same frame as the button, must not close the layer
  // twice.
  if (closed_) return;
  closed_ = true;
  // Removed before the layer closes, so this window's own closing can't call back into
  // OnLayerClosed.
  if (UILayersController* s = layers_.get(); s && listening_) {
    s->layerClosed.RemoveCallback(LanternTypedSignal<UILayer>::CallbackType(this, &UIInventoryMenu::OnLayerClosed));
    listening_ = false;
  }
  Click(SfxUI::ClickClose);
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  engine::Destroy(gameObject());
}

void UIInventoryMenu::Update() {
  if (UILayersController* s = layers_.get(); s && !closed_ && s->BackKeyFor(layer_)) ButtonClose();
}

}  // namespace castra
