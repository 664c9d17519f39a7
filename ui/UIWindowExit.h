#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace castra {

class SfxUIController;
class TimeController;
class UILayersController;

// The confirmations of leaving, opened from the pause window: quit the game (between
// waves), give up the running home wave, or leave an invasion or a colony defence for the
// map. Each window asset binds its confirm button to its own operation. No, and the back
// key whatever window is on top, close only this window: the pause stays, frozen.
class UIWindowExit : public engine::Component {
 public:
  static constexpr const char* PATH_GAME = "Windows/CanvasExitGame";
  static constexpr const char* PATH_WAVE = "Windows/CanvasExitWave";
  static constexpr const char* PATH_BATTLE = "Windows/CanvasExitBattle";

  engine::Ref<TimeController> timeController;
  engine::Ref<SfxUIController> sfxUIController;
  engine::Ref<UILayersController> uiLayersController;
  UILayer layer;
  // Scene data that no operation fills: a native advertisement has no place here.
  bool showNative = false;

  void ButtonPressNo();
  void ButtonPressYesGame();
  void ButtonPressYesWave();
  void ButtonPressYesBattle();

  void Awake() override;
  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace castra
