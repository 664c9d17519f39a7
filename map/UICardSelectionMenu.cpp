/*
 * Lets the player put an owned card into one of three active slots. Open creates the window and
 * notes the slot, Start adds a UI layer and Build lays out the cards. A click goes through Pick to
 * SelectCard, which writes the shared cardsActivated and reapplies the effects. Each accepted
 * click closes the window, even one beside the cards.
 */
#include "map/UICardSelectionMenu.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/CardPanelsUI.h"
#include "map/CardUI.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
}

// Returns null when the template cannot be created or lacks this component.
UICardSelectionMenu* UICardSelectionMenu::Open(int slot) {
  engine::GameObject* go = engine::Resources::Instantiate(PATH);
  auto* picker = go ? go->GetComponent<UICardSelectionMenu>() : nullptr;
  if (picker) picker->selectedSlot = slot;
  return picker;
}

float UICardSelectionMenu::ColumnWidth(float base, int n) {
  if (n <= 1) return base;
  // Narrows the columns as their number grows: with base 150, two get 230, three about 203, five
  // 150 and eight 70.
  return base + 80.0f - ((5.0f - static_cast<float>(n)) / -3.0f + 1.0f) * 80.0f;
}

void UICardSelectionMenu::Start() {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  cardsController_ = LanternInjector::the().InjectInstance<CardsController>();
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
  Build();
}

void UICardSelectionMenu::Build() {
  CardsController* cc = cardsController_.get();
  if (!cc) {
    engine::Log::Error("CARDS - no card controller in the scene; the picker stays empty");
    return;
  }
  cc->UpdateCards();
  cardTypeFilter = MainController::worldScreen == WorldScreen::Attack ? CardType::Offensive : CardType::Defensive;
  filteredCardData = cc->GetFilteredCardData(cardTypeFilter, true);
  int n = 0;
  for (const CardCount& c : filteredCardData) n += c.totalAmmount > 0;
  if (auto* t = textNoCards.get()) t->gameObject()->SetActive(n == 0);
  if (n == 0) {
    const bool offense = cardTypeFilter == CardType::Offensive;
    // A filled first slot means the cards are already assigned; an empty one means there are none
    // to assign.
    const bool slot0 = P::cardsActivated[0].effect != CardEffect::None;
    const char* key = slot0 ? (offense ? "CARDS/all_asigned_offense" : "CARDS/all_asigned_defense")
                            : (offense ? "CARDS/no_cards_offense" : "CARDS/no_cards_defense");
    if (auto* t = textNoCards.get()) t->text = engine::Localization::Get(key);
    return;
  }
  const float width = ColumnWidth(150, n);
  // Centres the row: three columns of 203 start at -203, so the middle one is at 0.
  float x = width * static_cast<float>(1 - n) / 2.0f;
  engine::GameObject* parent = cardsContainer ? cardsContainer.get() : gameObject();
  for (const CardCount& c : filteredCardData) {
    if (c.totalAmmount <= 0) continue;
    // Counts the grades owned, so the stack grows upwards and its last card is always at -150:
    // three grades give 150, 0 and -150. A missing grade takes no row.
    int g = 0;
    for (int k : c.gradeAmmount) g += k > 0;
    float y = -300.0f + 150.0f * static_cast<float>(g);
    for (int grade = 0; grade < 3; ++grade) {
      const int count = c.gradeAmmount[static_cast<size_t>(grade)];
      if (count <= 0) continue;
      engine::GameObject* go = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, parent);
      if (!go) continue;
      auto* view = go->GetComponent<CardUI>();
      go->transform().SetLocalScale({0.85f, 0.85f, 1});
      if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({x, y});
      if (view) {
        view->SetRaycasteable(true);
        view->SetData(c.effect, static_cast<CardGrade>(grade), cardTypeFilter, count, false, true);
        cards.push_back(view);
      }
      y -= 150;
    }
    x += width;
  }
}

int UICardSelectionMenu::SelectCard(CardEffect effect, CardGrade grade) {
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickDefault);
  int target = -1;
  // An effect already active at another grade is replaced in its own slot, whichever slot was
  // chosen. With grade 0 in slot 1, picking grade 2 for slot 2 still writes slot 1.
  for (int i = 0; i < 3 && target < 0; ++i) {
    const CardBase& slot = P::cardsActivated[static_cast<size_t>(i)];
    if (slot.effect == effect && slot.grade != grade) target = i;
  }
  if (target < 0) target = selectedSlot;
  // No usable slot: nothing is changed and the caller skips the animation.
  if (target < 0 || target > 2) return -1;
  P::cardsActivated[static_cast<size_t>(target)] = CardBase(effect, grade);
  CardPanelsUI::ApplyCardEffects();
  return target;
}

void UICardSelectionMenu::Pick(CardUI* hit) {
  if (closed_) return;
  if (hit && hit->effect() != CardEffect::None) {
    const int slot = SelectCard(hit->effect(), hit->grade());
    // Must happen before Close, which destroys the window together with the card being animated.
    if (CardPanelsUI* bar = LanternInjector::the().InjectInstance<CardPanelsUI>(); bar && slot >= 0)
      bar->AnimateSelectedCard(hit, slot);
    hit->SelectCard(false);
  }
  Close();
}

void UICardSelectionMenu::OnPointerClick(engine::ui::PointerEventData& e) {
  CardUI* hit = nullptr;
  for (const auto& r : engine::ui::UI::RaycastAll(e.position)) {
    // The hit may be a picture inside a card, so the search climbs through the parents until it
    // finds the card.
    for (engine::GameObject* go = r.gameObject; go && !hit; go = go->parent()) hit = go->GetComponent<CardUI>();
    break;  // the first hit only
  }
  Pick(hit);
}

void UICardSelectionMenu::Close() {
  // Set first, so a later click or back key does not release the layer again.
  closed_ = true;
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  engine::Destroy(gameObject());
}

void UICardSelectionMenu::Update() {
  if (UILayersController* s = layers_.get(); s && !closed_ && s->BackKeyFor(layer_)) Close();
}

}  // namespace castra
