#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/tween/TweenHandle.h"
#include "interface/UILayer.h"
#include "map/CardsController.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace castra {

class CardUI;
class UILayersController;

// The card inventory: the player's unslotted cards of one type, one column per effect and
// one row per grade, with their counts. One card can be selected to merge; tapping it
// again deselects it. Registered in LanternInjector while open.
class UIInventoryMenu : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  static constexpr const char* PATH = "UI/Inventory";
  static constexpr const char* HELP_PATH = "Canvas/CanvasInfoCards";

  engine::Ref<engine::GameObject> cardContainerTransform;
  engine::Ref<engine::ui::Button> upgradeButton;
  engine::Ref<engine::ui::Text> upgradeText, titleText, textNoCards;
  engine::Ref<engine::ui::RectTransform> toggleTransform;
  engine::Ref<engine::ui::Image> helpGlowImage;
  std::array<engine::Ref<CardUI>, CardsController::TOTAL_CARDS_PER_TYPE> cardsUIScript;
  engine::Ref<CardUI> selectedCard;
  std::array<CardCount, 5> filteredCardData{};
  CardType cardTypeFilter = CardType::Offensive;
  float togglePositionX = 40;

  void UpdatePanel();
  void ToggleTypeFilter();
  void SetCardTypeFilter(CardType type);
  void ButtonUpgradeSelectedCard();
  void ButtonChest();
  void ButtonInfo();
  void ButtonClose();
  // A tap that hit `hit` (null: no card).
  void Tap(CardUI* hit);
  void OnPointerClick(engine::ui::PointerEventData& e) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ClearSelection();
  void UpdateMergeButton(const CardUI* card);
  void OnLayerClosed(UILayer layer);
  engine::Ref<UILayersController> layers_;
  engine::Ref<CardsController> cardsController_;
  UILayer layer_;
  engine::TweenHandle glow_;
  bool listening_ = false;
  bool closed_ = false;
};

}  // namespace castra
