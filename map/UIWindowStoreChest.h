#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class SfxUIController;
class UIStoreMenu;
class UILayersController;

// Confirms the purchase of a card chest; the store completes it.
class UIWindowStoreChest : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageChest;
  engine::Ref<engine::ui::Text> textChestTitle, textChestPrice;
  std::array<std::string, 3> spriteChest = {"UI/Store/chest_bronze", "UI/Store/chest_silver", "UI/Store/chest_gold"};
  int chestIndex = 0;

  void Initialize(UIStoreMenu* store, SfxUIController* sfx, int chestIndex);
  void ButtonOk();
  void ButtonCancel();
  void Update() override;

 private:
  engine::Ref<UIStoreMenu> store_;
  engine::Ref<SfxUIController> sfx_;
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  bool done_ = false;
};

}  // namespace castra
