#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace castra {

class TimeController;
class SfxUIController;
class UILayersController;

// A window that pushes itself on the window stack when it is created and closes itself on
// the back key (only while it is on top) or its close button; a freezing window stops the
// game while it is open. It pushes once: reactivating it later does not push it again.
// It only ever closes its own slot, never another window's.
class UIWindowStackeable : public engine::Component {
 public:
  explicit UIWindowStackeable(bool freezeGame_ = false) : freezeGame(freezeGame_) {}

  bool freezeGame = false;
  engine::Ref<TimeController> timeController;
  engine::Ref<SfxUIController> sfxUiController;
  engine::Ref<UILayersController> uiLayersController;
  UILayer layer;

  // Also bound to the window's close button.
  void ButtonClose();

  void Awake() override;
  void Update() override;
};

}  // namespace castra
