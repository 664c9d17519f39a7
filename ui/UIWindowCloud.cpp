/*
 * Runs the cloud save windows, where one class serves the menu, the prompts, the progress bars and
 * the results, told apart by the path they are opened from. A confirm method raises one of the
 * flags isLoading, isSaving or isReseting and shows a bar. Update then sends the request through
 * Ask and calls Poll each frame until an answer or a timeout, and Finish swaps the windows. Each
 * window holds its own layer slot, which must be given back when it goes, and closed_ keeps a
 * window that is waiting for destruction from acting again.
 */
#include "ui/UIWindowCloud.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "services/CloudStatus.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
// Looked up on every use and possibly null, so callers test it.
ILanternEngine* Engine() { return LanternInjector::the().InjectInstance<ILanternEngine>(); }
}  // namespace

// Returns null when nothing could be created or the object has no UIWindowCloud; in the second
// case the object is destroyed, so no stray one stays on screen. The parent is set only after
// Instantiate returns, so Awake cannot count on it.
UIWindowCloud* UIWindowCloud::OpenWindow(const char* path, UIWindowCloud* parent) {
  engine::GameObject* go = engine::Resources::Instantiate(path);
  if (!go) return nullptr;
  auto* window = go->GetComponent<UIWindowCloud>();
  if (!window) {
    engine::Log::Error(std::string("CLOUD SAVE: \"") + path + "\" is not a cloud window");
    engine::Destroy(go);
    return nullptr;
  }
  window->uiWindowParent = parent;
  return window;
}

void UIWindowCloud::Awake() {
  auto& inj = LanternInjector::the();
  sfxUIController = inj.InjectInstance<SfxUIController>();
  uiLayersController = inj.InjectInstance<UILayersController>();
  if (engine::ui::Text* t = secondResetText.get()) t->text = engine::Localization::Get("RESTART/second_android");
  // The slot is kept because closing the window and asking for the back key both need this exact
  // one.
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIWindowCloud::Click() {
  if (SfxUIController* s = sfxUIController.get()) s->PlaySound(SfxUI::ClickDefault);
}

void UIWindowCloud::CloseAndDestroy(engine::GameObject* window, const UILayer& slot, UILayersController* stack) {
  if (!window) return;
  if (stack) stack->CloseOwnLayer(slot);
  engine::Destroy(window);
}

// Destruction waits for the frame's end, so a second press can still arrive; closed_ keeps the
// slot from being closed twice.
void UIWindowCloud::ButtonPressClose() {
  if (closed_) return;
  closed_ = true;
  Click();
  CloseAndDestroy(gameObject(), layer, uiLayersController.get());
}

void UIWindowCloud::ButtonPressLoadCloud() {
  Click();
  OpenWindow(PATH_PROMPT_LOAD, this);
}

void UIWindowCloud::ButtonPressSaveCloud() {
  Click();
  OpenWindow(PATH_PROMPT_SAVE, this);
}

// Unlike the load and save prompts, which open over this window, the confirmation replaces it: the
// slot is given up before the new window takes its own.
void UIWindowCloud::ButtonPressReset() {
  if (closed_) return;
  closed_ = true;
  Click();
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  OpenWindow(PATH_CONFIRM_RESET, this);
  engine::Destroy(gameObject());
}

void UIWindowCloud::ShowBar(const char* path) {
  // If the bar cannot be opened, the operation still goes on without one.
  if (UIWindowCloud* bar = OpenWindow(path, this)) loadingBarObject = bar->gameObject();
}

// Only marks the load as wanted. With askInFrames_ at 1, the next Update counts it down to 0 and
// calls Ask, and polling begins one Update later.
void UIWindowCloud::ConfirmCloudLoad() {
  if (busy()) return;
  Click();
  ShowBar(PATH_BAR_LOADING);
  isLoading = true;
  askInFrames_ = 1;
}

void UIWindowCloud::ConfirmCloudSave() {
  if (busy()) return;
  Click();
  ShowBar(PATH_BAR_SAVING);
  isSaving = true;
  askInFrames_ = 1;
}

// The event goes out before DeleteSave, so it reports the wave that is about to be wiped. The
// deletion is asked for right here, so asked_ is set by hand and Update goes straight to polling.
void UIWindowCloud::ConfirmReset() {
  if (busy()) return;
  Click();
  if (auto* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("gamedataReset", {{"currentWave", std::to_string(PlayerPrefsController::playerWave())},
                                             {"isVipUser", PlayerPrefsController::vipUser() ? "1" : "0"}});
  isReseting = true;
  if (ILanternEngine* e = Engine()) e->DeleteSave();
  asked_ = true;
  ShowBar(PATH_BAR_SAVING);
}

void UIWindowCloud::ButtonPressRestartGame() {
  Click();
  world().Quit();
}

void UIWindowCloud::Ask() {
  asked_ = true;
  // Each request gets the full timeout, whatever an earlier one used up.
  waited_ = 0;
  ILanternEngine* e = Engine();
  if (!e) return;  // no engine: the status read below is ERROR
  if (isLoading) e->CloudLoadGameAsked();
  // The snapshot's text is written from the player state when it is committed.
  else if (isSaving) e->CloudSaveGame({});
}

void UIWindowCloud::Update() {
  if (closed_) return;
  // The back key closes only an idle window, and never one with shouldReset set.
  if (!busy()) {
    if (UILayersController* stack = uiLayersController.get(); stack && !shouldReset && stack->BackKeyFor(layer))
      ButtonPressClose();
    return;
  }
  // At 0 the first test fails and nothing is decremented, so the counter stays at 0 and control
  // falls through to Poll.
  if (askInFrames_ > 0 && --askInFrames_ == 0) {
    Ask();
    return;
  }
  if (asked_) Poll();
}

void UIWindowCloud::Poll() {
  ILanternEngine* e = Engine();
  CloudStatus status = e ? e->GetCloudStatus() : CloudStatus::ERROR;
  // Unscaled time keeps the timeout running while the game's time scale is 0.
  waited_ += engine::Time::unscaledDeltaTime();
  // Only a pending status can time out, so a success that arrives in the very frame the limit is
  // reached still counts. The timeout becomes ERROR, and the branches below need no case of their
  // own for it.
  if ((status == CloudStatus::LOADING || status == CloudStatus::SAVING) && waited_ >= kAnswerTimeout) {
    engine::Log::Warning(std::string(isLoading ? "CLOUD LOAD: " : "CLOUD SAVE: ") +
                         "no answer from game services; the operation has failed");
    status = CloudStatus::ERROR;
  }
  if (isLoading) {
    if (status == CloudStatus::ERROR || status == CloudStatus::NO_SAVE_GAME) {
      isLoading = false;
      Finish(status == CloudStatus::ERROR ? PATH_RESULT_ERROR : PATH_RESULT_ERROR_EXIST, true, false);
    } else if (status == CloudStatus::SUCCESS) {
      // The flag is lowered before the text is read, so a refused text also ends the operation and
      // is not polled again.
      isLoading = false;
      const bool legacy = e && e->CloudLegacyTry();
      const std::string text = e ? e->GetCloudText() : std::string{};
      // The payload readers check the whole text first: a bad one changes nothing.
      const bool read = readCloudText ? readCloudText(text, legacy)
                        : legacy      ? PlayerPrefsController::CloudSaveRead_Legacy(text)
                                      : PlayerPrefsController::CloudSaveRead(text, true);
      if (!read) {
        // A refused text is a failed load, not a loaded game.
        engine::Log::Error("CLOUD LOAD: the loaded game could not be read; the state is kept");
        Finish(PATH_RESULT_ERROR, true, false);
        return;
      }
      // The readers fill the store: the state in memory follows it, so that playing on
      // saves the loaded game and not the one before.
      if (!readCloudText) PlayerPrefsController::LoadInitial(false);
      // This window stays open beneath the result and becomes its parent; only the bar goes.
      Finish(PATH_RESULT_LOAD_OK, false, false);
    }
  } else if (isSaving) {
    if (status == CloudStatus::ERROR) {
      isSaving = false;
      Finish(PATH_RESULT_ERROR, true, false);
    } else if (status == CloudStatus::SUCCESS) {
      isSaving = false;
      // A finished save also closes the window that opened this prompt, while a failed one leaves
      // it open for another try.
      Finish(PATH_RESULT_SAVE_OK, true, true);
    }
  } else if (isReseting) {
    if (status == CloudStatus::ERROR || status == CloudStatus::SUCCESS) {
      isReseting = false;
      // The local keys are gone whatever the cloud said: the state in memory goes too, so
      // nothing played from here on can write the wiped game back.
      PlayerPrefsController::LoadInitial(false);
      Finish(status == CloudStatus::SUCCESS ? PATH_RESULT_RESET : PATH_RESULT_ERROR, true, false);
    }
  }
}

// Every outcome ends here. The bar goes in each case, this window and its parent only on request.
void UIWindowCloud::Finish(const char* result, bool destroySelf, bool destroyParent) {
  UILayersController* stack = uiLayersController.get();
  engine::GameObject* bar = loadingBarObject.get();
  // The bar's slot is copied out while the bar still exists; without a window component an empty
  // slot stands in.
  UILayer barSlot = bar && bar->GetComponent<UIWindowCloud>() ? bar->GetComponent<UIWindowCloud>()->layer : UILayer{};
  UIWindowCloud* parent = destroyParent ? uiWindowParent.get() : nullptr;
  // Slots first, then the result on top, then the windows go at the frame's end.
  if (stack && bar) stack->CloseOwnLayer(barSlot);
  if (stack && destroySelf) stack->CloseOwnLayer(layer);
  if (stack && parent) stack->CloseOwnLayer(parent->layer);
  // A window about to be destroyed must not become the result's parent, so null is passed then.
  OpenWindow(result, destroySelf ? nullptr : this);
  if (bar) engine::Destroy(bar);
  if (destroySelf) {
    closed_ = true;
    engine::Destroy(gameObject());
  }
  if (parent) {
    // Marked closed as well, so the parent ignores the back key and its close button until it is
    // gone.
    parent->closed_ = true;
    engine::Destroy(parent->gameObject());
  }
}

}  // namespace castra
