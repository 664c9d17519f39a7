/*
 * Builds message boxes from two templates and runs them until they close. The factory fills in
 * size, text and flags after the object exists; Awake takes a slot on the window stack, Start may
 * freeze the game, and Update waits for either the back key or the timer. Each way of closing ends
 * in ButtonClose, which tells listeners, gives up the slot, unfreezes and destroys.
 */
#include "interface/UIGenericDialog.h"

#include "interface/TimeController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"

namespace castra {

UIGenericDialog* UIGenericDialog::Create(const char* path, const std::string& key, float width, float height,
                                         bool freeze) {
  engine::GameObject* go = engine::Resources::Instantiate(path);
  if (!go) return nullptr;
  auto* dialog = go->GetComponent<UIGenericDialog>();
  if (!dialog) {
    engine::Log::Error(std::string("UI - \"") + path + "\" has no dialog");
    // The instance already exists here, so it is destroyed rather than left in the scene without a
    // dialog to close it.
    engine::Destroy(go);
    return nullptr;
  }
  if (auto* box = dialog->windowTransform.get()) box->SetSize({width, height});
  if (auto* text = dialog->middleText.get()) text->text = engine::Localization::Get(key);
  dialog->freezeGame = freeze;
  return dialog;
}

UIGenericDialog* UIGenericDialog::CreateGenericDialogCloseable(const std::string& key, float width, float height,
                                                               bool freezeGame) {
  return Create(DIALOG_PATH_CLOSEABLE, key, width, height, freezeGame);
}

UIGenericDialog* UIGenericDialog::CreateGenericDialogTimed(const std::string& key, float time, float width,
                                                           float height, bool freezeGame) {
  UIGenericDialog* dialog = Create(DIALOG_PATH_TIMED, key, width, height, freezeGame);
  // Any value other than -1 switches Update from the back key to the timer.
  if (dialog) dialog->closeTime = time;
  return dialog;
}

void UIGenericDialog::Awake() {
  timeController = LanternInjector::the().InjectInstance<TimeController>();
  uiLayersController = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIGenericDialog::Start() {
  // Not in Awake: the creator sets the flag after the dialog exists.
  if (freezeGame)
    if (TimeController* t = timeController.get()) t->FreezeGame();
}

void UIGenericDialog::Update() {
  if (closed_) return;
  // An exact comparison is enough because -1 is assigned as a marker and never calculated. A timed
  // dialog returns no sooner for the back key.
  if (closeTime == -1.0f) {
    if (UILayersController* stack = uiLayersController.get(); stack && stack->BackKeyFor(layer)) ButtonClose();
    return;
  }
  closeCounter += engine::Time::unscaledDeltaTime();
  // The limit must be exceeded, not just reached: with closeTime 1 and frames of 0.4 s the counter
  // reads 0.4, 0.8, 1.2 and the third frame closes it.
  if (closeTime < closeCounter) ButtonClose();
}

void UIGenericDialog::ButtonClose() {
  if (closed_) return;  // a second press before the end of the frame must not close again
  // Set before the listeners run, so one that calls ButtonClose again returns at once.
  closed_ = true;
  OnGenericDialogClosedEvent.Invoke();
  // Its own slot, wherever it now stands; nothing when it is no longer on the stack.
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  onCloseDialog.Dispatch();
  if (freezeGame)
    if (TimeController* t = timeController.get()) t->UnfreezeGame();
  engine::Destroy(gameObject());
}

void UIGenericDialog::OnDestroy() { onCloseDialog.RemoveAllCallbacks(); }

}  // namespace castra
