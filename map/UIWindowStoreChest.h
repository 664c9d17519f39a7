#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "map/UIStoreConfirmWindow.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class SfxUIController;
class UIStoreMenu;
class UILayersController;

// Confirms the purchase of a card chest; the store completes it.
class UIWindowStoreChest : public UIStoreConfirmWindow {
 public:
  engine::Ref<engine::ui::Image> imageChest;
  engine::Ref<engine::ui::Text> textChestTitle, textChestPrice;
  std::array<std::string, 3> spriteChest = {"UI/Store/chest_bronze", "UI/Store/chest_silver", "UI/Store/chest_gold"};
  int chestIndex = 0;

  void Initialize(UIStoreMenu* store, SfxUIController* sfx, int chestIndex);
  void ButtonOk();

};

}  // namespace castra
