/*
 * Builds confirmation boxes with or without a subtitle and carries the player's answer to one of
 * two signals. Both factories go through Create, which fills in the texts and the freeze flag once
 * the object exists. Awake takes a slot on the window stack, and Start freezes the game if asked.
 * Accept, cancel and the back key all meet in Answer, which runs the closing steps once.
 */
#include "interface/UIInteractableDialog.h"

#include "interface/TimeController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"

namespace castra {

namespace {
// Looks the key up in the localization and skips a text element the template leaves unassigned.
void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& key) {
  if (engine::ui::Text* text = t.get()) text->text = engine::Localization::Get(key);
}
}  // namespace

UIInteractableDialog* UIInteractableDialog::Create(const char* path, const std::string& title,
                                                   const std::string& body, const std::string* subtitle,
                                                   const std::string& accept, const std::string& cancel,
                                                   float width, float height, bool freeze) {
  engine::GameObject* go = engine::Resources::Instantiate(path);
  if (!go) return nullptr;
  auto* dialog = go->GetComponent<UIInteractableDialog>();
  if (!dialog) {
    engine::Log::Error(std::string("UI - \"") + path + "\" has no dialog");
    engine::Destroy(go);
    return nullptr;
  }
  if (auto* box = dialog->windowTransform.get()) box->SetSize({width, height});
  SetText(dialog->titleText, title);
  SetText(dialog->middleText, body);
  // A null subtitle means the plain variant, so that element isn't touched at all; an empty string
  // would still be looked up as a key.
  if (subtitle) SetText(dialog->subtitleText, *subtitle);
  SetText(dialog->acceptText, accept);
  SetText(dialog->cancelText, cancel);
  dialog->freezeGame = freeze;
  return dialog;
}

UIInteractableDialog* UIInteractableDialog::CreateGenericDialogInteractable(
    const std::string& title, const std::string& body, const std::string& accept, const std::string& cancel,
    float width, float height, bool freezeGame) {
  return Create(DIALOG_PATH_INTERACTEABLE, title, body, nullptr, accept, cancel, width, height, freezeGame);
}

UIInteractableDialog* UIInteractableDialog::CreateGenericSubtitledDialogInteractable(
    const std::string& title, const std::string& body, const std::string& subtitle, const std::string& accept,
    const std::string& cancel, float width, float height, bool freezeGame) {
  return Create(DIALOG_SUBTITLED_PATH_INTERACTEABLE, title, body, &subtitle, accept, cancel, width, height,
                freezeGame);
}

void UIInteractableDialog::Awake() {
  timeController = LanternInjector::the().InjectInstance<TimeController>();
  uiLayersController = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIInteractableDialog::Start() {
  // Read here rather than in Awake, because Create sets the flag only after instantiating the
  // dialog.
  if (freezeGame)
    if (TimeController* t = timeController.get()) t->FreezeGame();
}

void UIInteractableDialog::Update() {
  if (answered_) return;
  if (UILayersController* stack = uiLayersController.get(); stack && stack->BackKeyFor(layer)) ButtonCancel();
}

void UIInteractableDialog::ButtonAccept() { Answer(onAcceptDialog); }
void UIInteractableDialog::ButtonCancel() { Answer(onCancelDialog); }

// The two buttons differ only in the signal passed in. The order matters: the slot is closed
// before the dispatch, so a listener that opens another window pushes it onto a stack that no
// longer holds this one. The time scale is restored after the dispatch, so listeners still run
// with the game frozen if this dialog froze it.
void UIInteractableDialog::Answer(LanternSignal& signal) {
  if (answered_) return;
  // Set before the dispatch, so a listener that presses either button again can't send a second
  // answer.
  answered_ = true;
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  signal.Dispatch();
  TryRestoreTimeScale();
  engine::Destroy(gameObject());
}

void UIInteractableDialog::TryRestoreTimeScale() {
  // The same flag guards the freeze in Start, so a dialog that didn't ask for a freeze leaves the
  // time scale alone.
  if (freezeGame)
    if (TimeController* t = timeController.get()) t->UnfreezeGame();
}

void UIInteractableDialog::OnDestroy() {
  onAcceptDialog.RemoveAllCallbacks();
  onCancelDialog.RemoveAllCallbacks();
}

}  // namespace castra
