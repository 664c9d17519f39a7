#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "interface/UILayer.h"
#include "map/CardsController.h"

namespace engine::ui {
class Text;
}

namespace castra {

class CardUI;
class UILayersController;

// The picker that fills one card slot: the unslotted cards of the screen's type (attack
// cards for an invasion, defence cards otherwise) in one column per effect. A tap on a
// card puts it in the slot (or in the slot that already holds its effect) and flies it
// there; any tap closes the picker.
class UICardSelectionMenu : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  static constexpr const char* PATH = "UI/CanvasCardsApply";

  engine::Ref<engine::GameObject> cardsContainer;
  engine::Ref<engine::ui::Text> textNoCards;
  CardType cardTypeFilter = CardType::Defensive;
  std::array<CardCount, 5> filteredCardData{};
  int selectedSlot = -1;
  std::vector<engine::Ref<CardUI>> cards;

  // Creates the picker for a slot (what the display's slot button does).
  static UICardSelectionMenu* Open(int slot);
  // The column width of `n` columns of cells `base` wide (the picker 150, the inventory 130).
  static float ColumnWidth(float base, int n);

  // Puts (effect, grade) in the right slot, recomputes the multipliers; the slot used.
  int SelectCard(CardEffect effect, CardGrade grade);
  // A tap that hit `hit` (null: nothing); closes the picker.
  void Pick(CardUI* hit);
  void OnPointerClick(engine::ui::PointerEventData& e) override;

  void Start() override;
  void Update() override;

 private:
  void Build();
  void Close();
  engine::Ref<UILayersController> layers_;
  engine::Ref<CardsController> cardsController_;
  UILayer layer_;
  bool closed_ = false;
};

}  // namespace castra
