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

// Confirms the hire of a mercenary; the store completes it and the game autosaves.
class UIWindowStoreMercenary : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageMercenary;
  engine::Ref<engine::ui::Text> textMercenaryTitle, textMercenaryPrice;
  std::array<std::string, 9> spriteMercenary{};
  int mercenaryIndex = 0;

  void Initialize(UIStoreMenu* store, SfxUIController* sfx, int mercenaryIndex);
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
