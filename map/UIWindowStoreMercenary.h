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

// Confirms the hire of a mercenary; the store completes it and the game autosaves.
class UIWindowStoreMercenary : public UIStoreConfirmWindow {
 public:
  engine::Ref<engine::ui::Image> imageMercenary;
  engine::Ref<engine::ui::Text> textMercenaryTitle, textMercenaryPrice;
  std::array<std::string, 9> spriteMercenary{};
  int mercenaryIndex = 0;

  void Initialize(UIStoreMenu* store, SfxUIController* sfx, int mercenaryIndex);
  void ButtonOk();

};

}  // namespace castra
