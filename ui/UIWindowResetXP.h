#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace castra {

class SfxUIController;
class UILayersController;

// The experience reset, opened by the generals' technology window: for a gem price that
// grows with the player's level (up to level 10) it takes back every generals' technology
// and returns the points spent. The reset button is live only when the gems cover the
// price. Closing (cancel, reset, or the back key whatever is on top) closes its own slot
// and destroys the window.
class UIWindowResetXP : public engine::Component {
 public:
  // `parts` fills the scene references before the window's creation reads them.
  explicit UIWindowResetXP(const std::function<void(UIWindowResetXP&)>& parts = {}) {
    if (parts) parts(*this);
  }
  static constexpr const char* PATH = "Windows/CanvasResetXP";

  engine::Ref<engine::ui::Button> buttonReset;
  engine::Ref<engine::ui::Text> textPrice;
  int priceForReset = 0;
  engine::Ref<SfxUIController> sfxUIController;
  engine::Ref<UILayersController> uiLayersController;
  UILayer layer;
  // After a reset (the technology window is redrawn first).
  LanternSignal onReset;

  // trunc(cost per level × the stored level clamped to 0..10).
  static int PriceForLevel(int storedLevel);

  void ButtonPressReset();
  void ButtonPressCancel();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Close();
  bool closed_ = false;
};

}  // namespace castra
