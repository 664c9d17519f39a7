#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace castra {

class SfxUIController;
class UIStoreMenu;

// The store's three chests and their gem prices.
class UIStoreChests : public engine::Component {
 public:
  static constexpr const char* CONFIRM_PATH = "UI/WindowStore/CanvasStoreBuyChest";
  std::vector<engine::Ref<engine::ui::Text>> textPriceChest;
  engine::Ref<UIStoreMenu> store;
  engine::Ref<SfxUIController> sfx;

  void UpdatePanel();
  // Short of gems: the store switches to the gem packs instead.
  void ButtonBuyChest(int chestIndex);
};

}  // namespace castra
