/*
 * Keeps the game frozen while the pause window is up. Reset and back each go through a confirm
 * dialog whose accept callback closes the window before the manager is asked to leave; cancel
 * removes just the dialog and leaves the game paused. The ways out pass through CloseWindow, which
 * takes the layer off the stack and restores normal speed.
 */
#include "tavern/ChallengeUIPause.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UIInteractableDialog.h"
#include "interface/UILayersController.h"
#include "tavern/ChallengeGameManager.h"

namespace castra {

void ChallengeUIPause::Click() {
  if (sfx_) sfx_->PlaySound(SfxUI::ClickDefault);
}

void ChallengeUIPause::Start() {
  auto& inj = LanternInjector::the();
  sfx_ = inj.InjectInstance<SfxUIController>();
  time_ = inj.InjectInstance<TimeController>();
  layers_ = inj.InjectInstance<UILayersController>();
  manager_ = inj.InjectInstance<ChallengeGameManager>();
  if (time_) time_->FreezeGame();
  if (resetButton) resetButton->SetInteractable(true);
  // Set without a notice, so that showing the stored setting is not taken for a flip by the
  // player.
  if (invertToggle) invertToggle->SetIsOnWithoutNotify(ChallengeGameManager::invertInput());
  Click();
  // Kept because Update asks for the back key by this layer.
  if (layers_) layer = layers_->AddLayer(gameObject(), false);
}

void ChallengeUIPause::Update() {
  if (layers_ && layers_->BackKeyFor(layer)) CloseWindow();
}

void ChallengeUIPause::SetInvertInput(engine::ui::Toggle* toggle) {
  Click();
  if (toggle) ChallengeGameManager::invertInput(toggle->isOn());
}

void ChallengeUIPause::ButtonResetPause() {
  Click();
  UIInteractableDialog* d = UIInteractableDialog::CreateGenericDialogInteractable(
      "TAVERN/ui_reset", "TAVERN/ui_reset_confirm", "TAVERN/ui_reset", "NORMAL/cancel", 350, 250, false);
  confirmDialog = d;
  // Without a dialog the pause window simply stays open.
  if (!d) return;
  d->onAcceptDialog.AddSingleCallback(this, &ChallengeUIPause::ResetChallenge);
  d->onCancelDialog.AddSingleCallback(this, &ChallengeUIPause::CloseConfirmDialog);
}

void ChallengeUIPause::ButtonBackPause() {
  Click();
  UIInteractableDialog* d = UIInteractableDialog::CreateGenericDialogInteractable(
      "TAVERN/ui_back", "TAVERN/ui_exit_confirm", "TAVERN/ui_back", "NORMAL/cancel", 350, 250, false);
  confirmDialog = d;
  if (!d) return;
  d->onAcceptDialog.AddSingleCallback(this, &ChallengeUIPause::LoadMain);
  d->onCancelDialog.AddSingleCallback(this, &ChallengeUIPause::CloseConfirmDialog);
}

void ChallengeUIPause::ResetChallenge() {
  Click();
  // Closing first gives normal speed back before the manager resets the scene.
  CloseWindow();
  if (manager_) manager_->ResetScene();
}

void ChallengeUIPause::LoadMain() {
  Click();
  // As with a reset, the freeze is lifted before leaving.
  CloseWindow();
  if (manager_) manager_->LoadMain();
}

void ChallengeUIPause::CloseWindow() {
  if (closed_) return;  // retry and back close it before they leave; once is enough
  // Set before the work below, so a repeated call plays no sound and closes no second layer.
  closed_ = true;
  Click();
  if (layers_) layers_->CloseLastLayer(false);
  if (time_) time_->SetNormalSpeed();
  engine::Destroy(gameObject());
}

void ChallengeUIPause::CloseConfirmDialog() {
  Click();
  if (confirmDialog) engine::Destroy(confirmDialog->gameObject());
  // Leaves nothing for a later cancel to destroy again.
  confirmDialog = nullptr;
}

}  // namespace castra
