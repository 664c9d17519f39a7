#pragma once
// The consent windows: "CanvasPrivacy", which the start-up shows until the player accepts,
// and "CanvasPrivacyPost", opened from the pause window. Accept stores the answer, then
// lets the start-up go on; declining or revoking only explains (the info panel); the
// definitive revoke erases the consent and quits.
//
// The start-up window never closes without an answer: its back key shows the info panel,
// so the start-up cannot be left waiting behind a window that is gone.
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Text;
}

namespace castra {

class IAnalytics;
class LanternEngine;
class LanternEnginePrivacy;
class SfxUIController;
class UILayersController;

class PrivacyUI : public engine::Component {
 public:
  static constexpr const char* kStartupPath = "CanvasPrivacy";
  static constexpr const char* kPostPath = "CanvasPrivacyPost";

  // Builds either window (post: the one from the pause window, with revoke).
  static engine::GameObject* Create(engine::GameObject* parent, bool post);

  engine::Ref<engine::GameObject> windowInfo;
  engine::Ref<engine::ui::Text> acceptText;
  bool startupWindow = false;

  engine::Ref<UILayersController> uiLayersController;
  engine::Ref<LanternEngine> lanternEngine;
  engine::Ref<LanternEnginePrivacy> lanternEnginePrivacy;
  IAnalytics* lanternEngineAnalitics = nullptr;
  engine::Ref<SfxUIController> sfxUIController;
  UILayer layer;

  void ButtonClose();
  void ButtonAccept();
  void ButtonDoNotAccept();
  void ButtonRevoke();
  void ButtonCloseInfo();
  void ShowPrivacy();
  void ButtonRevokeDefinitive();

  void Start() override;
  void Update() override;

 private:
  void Click();
  void ShowInfo();
};

}  // namespace castra
