#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Text;
}

namespace castra {

class SfxUIController;
class UILayersController;

// The cloud-save windows of a signed-in player, opened from the pause window: the menu,
// the prompts that confirm a load, a save or a reset, the progress bars and the results.
// A prompt that starts an operation shows its bar, asks the engine one frame later, then
// polls the cloud status each frame and replaces itself (and its bar) by the result. Only
// a status read after the request counts, and a request unanswered for `kAnswerTimeout`
// seconds ends as an error. Every window of the family closes its own slot before it
// goes; the back key does nothing while an operation runs or a bar is up.
class UIWindowCloud : public engine::Component {
 public:
  // `parts` fills the scene references before the window's creation reads them.
  explicit UIWindowCloud(const std::function<void(UIWindowCloud&)>& parts = {}) {
    if (parts) parts(*this);
  }
  static constexpr const char* PATH_MENU = "Windows/CanvasCloudSave";
  static constexpr const char* PATH_PROMPT_LOAD = "Windows/CanvasCloudSave_PromptLoad";
  static constexpr const char* PATH_PROMPT_SAVE = "Windows/CanvasCloudSave_PromptSave";
  static constexpr const char* PATH_PROMPT_RESET = "Windows/CanvasCloudSave_PromptReset";
  static constexpr const char* PATH_CONFIRM_RESET = "Windows/CanvasCloudSave_ConfirmReset";
  static constexpr const char* PATH_BAR_LOADING = "Windows/CanvasCloudSave_BarLoading";
  static constexpr const char* PATH_BAR_SAVING = "Windows/CanvasCloudSave_BarSaving";
  static constexpr const char* PATH_RESULT_LOAD_OK = "Windows/CanvasCloudSave_ResultLoadOK";
  static constexpr const char* PATH_RESULT_SAVE_OK = "Windows/CanvasCloudSave_ResultSaveOK";
  static constexpr const char* PATH_RESULT_RESET = "Windows/CanvasCloudSave_ResultReset";
  static constexpr const char* PATH_RESULT_ERROR = "Windows/CanvasCloudSave_ResultError";
  static constexpr const char* PATH_RESULT_ERROR_EXIST = "Windows/CanvasCloudSave_ResultErrorExist";
  // Seconds of real time a request may go unanswered.
  static constexpr float kAnswerTimeout = 30.0f;

  // Reads a loaded cloud text into the player state (legacy: the older ';' form); false
  // when it was refused. Left empty, the player state's own payload readers serve.
  static inline std::function<bool(const std::string& text, bool legacy)> readCloudText;

  engine::Ref<UIWindowCloud> uiWindowParent;
  engine::Ref<engine::ui::Text> secondResetText;
  bool shouldReset = false;  // asset flag: the back key is ignored
  bool isLoading = false, isSaving = false, isReseting = false;
  engine::Ref<engine::GameObject> loadingBarObject;
  UILayer layer;
  engine::Ref<SfxUIController> sfxUIController;
  engine::Ref<UILayersController> uiLayersController;

  void ButtonPressClose();
  void ButtonPressCloseMainMenu() { ButtonPressClose(); }
  void ButtonPressLoadCloud();
  void ButtonPressSaveCloud();
  void ButtonPressReset();
  void ConfirmCloudLoad();
  void ConfirmCloudSave();
  void ConfirmReset();
  void ButtonPressRestartGame();

  // Opens a window of the family with `parent` as its opener.
  static UIWindowCloud* OpenWindow(const char* path, UIWindowCloud* parent);

  void Awake() override;
  void Update() override;

 private:
  void Click();
  void ShowBar(const char* path);
  void Ask();
  void Poll();
  // Closes the slot of this window (and of the bar, and of the parent when asked), opens
  // the result, then destroys what was closed.
  void Finish(const char* result, bool destroySelf, bool destroyParent);
  static void CloseAndDestroy(engine::GameObject* window, const UILayer& layer, UILayersController* stack);
  bool busy() const { return isLoading || isSaving || isReseting; }

  int askInFrames_ = -1;  // frames until the request is made; -1 none pending
  bool asked_ = false;
  float waited_ = 0;
  bool closed_ = false;
};

}  // namespace castra
