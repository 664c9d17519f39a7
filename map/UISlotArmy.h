#pragma once
// One of the army window's 18 formation slots: the placed unit's picture and price. Its
// object carries the tag drops look for; a tap on it asks the window to empty it.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castra {

class UISlotArmy : public engine::Component {
 public:
  static constexpr const char* kTag = "InvasionArmyBox";

  int slotIndex = 0;
  engine::Ref<engine::ui::Image> imageSoldier;
  engine::Ref<engine::ui::Text> textCostSoldier;

  void AddUnit(const std::string& sprite, const std::string& textCost);
  void RemoveUnit();

  void Awake() override { RemoveUnit(); }
};

}  // namespace castra
