/*
 * Fills and empties one slot; emptying also makes the picture fully transparent, so AddUnit has to
 * restore opaque white before the next unit can be seen.
 */
#include "map/UISlotArmy.h"

namespace castra {

void UISlotArmy::AddUnit(const std::string& sprite, const std::string& textCost) {
  if (engine::ui::Image* image = imageSoldier.get()) {
    image->sprite = sprite;
    image->color = {1, 1, 1, 1};
  }
  if (engine::ui::Text* text = textCostSoldier.get()) text->text = textCost;
}

void UISlotArmy::RemoveUnit() {
  if (engine::ui::Image* image = imageSoldier.get()) {
    image->sprite.clear();
    image->color = {0, 0, 0, 0};
  }
  if (engine::ui::Text* text = textCostSoldier.get()) text->text.clear();
}

}  // namespace castra
