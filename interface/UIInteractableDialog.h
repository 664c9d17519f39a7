#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

namespace castra {

class TimeController;
class UILayersController;

// A confirmation box: title, body, optional subtitle, an accept and a cancel button (the
// back key cancels while it is on top). It pushes itself when created, closes its own slot
// only, tells its listeners, restores the time scale if it froze the game, and destroys
// itself. It answers once: a second press is ignored.
class UIInteractableDialog : public engine::Component {
 public:
  static constexpr const char* DIALOG_PATH_INTERACTEABLE = "UI/CanvasGenericDialogInteracteable";
  static constexpr const char* DIALOG_SUBTITLED_PATH_INTERACTEABLE = "UI/CanvasGenericSubtitledDialogInteracteable";

  static UIInteractableDialog* CreateGenericDialogInteractable(const std::string& titleLocalizationKey,
                                                               const std::string& bodyLocalizationKey,
                                                               const std::string& acceptLocalizationKey,
                                                               const std::string& cancelLocalizationKey,
                                                               float width = 350, float height = 250,
                                                               bool freezeGame = false);
  static UIInteractableDialog* CreateGenericSubtitledDialogInteractable(
      const std::string& titleLocalizationKey, const std::string& bodyLocalizationKey,
      const std::string& subtitleLocalizationKey, const std::string& acceptLocalizationKey,
      const std::string& cancelLocalizationKey, float width = 350, float height = 320, bool freezeGame = false);

  engine::Ref<engine::ui::Text> titleText, middleText, subtitleText, acceptText, cancelText;
  engine::Ref<engine::ui::RectTransform> windowTransform;
  bool freezeGame = false;
  LanternSignal onAcceptDialog;
  LanternSignal onCancelDialog;
  engine::Ref<TimeController> timeController;
  engine::Ref<UILayersController> uiLayersController;
  UILayer layer;

  void ButtonAccept();
  void ButtonCancel();  // also the back key
  void TryRestoreTimeScale();
  bool answered() const { return answered_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static UIInteractableDialog* Create(const char* path, const std::string& title, const std::string& body,
                                      const std::string* subtitle, const std::string& accept,
                                      const std::string& cancel, float width, float height, bool freezeGame);
  void Answer(LanternSignal& signal);
  bool answered_ = false;
};

}  // namespace castra
