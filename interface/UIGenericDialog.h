#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/UIEvent.h"
#include "framework/LanternSignal.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

namespace castra {

class TimeController;
class UILayersController;

// A message box with one text: closeable (its button or the back key, while it is on top)
// or timed (closes by itself after a time of unscaled time, so also while the game is
// frozen). It pushes itself when created, closes its own slot only, and destroys itself.
// It never closes twice and never closes another window's slot.
class UIGenericDialog : public engine::Component {
 public:
  static constexpr const char* DIALOG_PATH_CLOSEABLE = "UI/CanvasGenericDialogCloseable";
  static constexpr const char* DIALOG_PATH_TIMED = "UI/CanvasGenericDialogTimed";

  static UIGenericDialog* CreateGenericDialogCloseable(const std::string& textLocalizationKey, float width = 350,
                                                       float height = 200, bool freezeGame = false);
  static UIGenericDialog* CreateGenericDialogTimed(const std::string& textLocalizationKey, float time = 1,
                                                   float width = 500, float height = 100, bool freezeGame = false);

  engine::Ref<engine::ui::Text> middleText;
  engine::Ref<engine::ui::RectTransform> windowTransform;
  float closeCounter = 0;
  float closeTime = -1;  // -1: closeable
  bool freezeGame = false;
  LanternSignal onCloseDialog;
  engine::Ref<TimeController> timeController;
  engine::Ref<UILayersController> uiLayersController;
  UILayer layer;
  // Runs first when the dialog closes; creators clear it and add their own listeners.
  engine::ui::UIEvent<> OnGenericDialogClosedEvent;

  // Bound to the dialog's button; also called by the dialog itself.
  void ButtonClose();
  bool closed() const { return closed_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static UIGenericDialog* Create(const char* path, const std::string& key, float width, float height, bool freezeGame);
  bool closed_ = false;
};

}  // namespace castra
