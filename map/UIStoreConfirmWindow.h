#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace castra {

class SfxUIController;
class UIStoreMenu;
class UILayersController;

// What the store's three confirmation windows share: their slot above the store (not
// hiding it), the cancel that the back key runs whatever window is on top, and closing
// only once.
class UIStoreConfirmWindow : public engine::Component {
 public:
  void ButtonCancel();
  void Update() override;

 protected:
  void Push(UIStoreMenu* store, SfxUIController* sfx);
  // Closes the slot and destroys the window; false when it was closed already.
  bool Finish();

  engine::Ref<UIStoreMenu> store_;
  engine::Ref<SfxUIController> sfx_;
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  bool done_ = false;
};

}  // namespace castra
