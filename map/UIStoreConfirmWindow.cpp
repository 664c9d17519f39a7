/*
 * Gives the confirmation windows a layer and a single way to close. Push has to run before Finish,
 * as it stores the layer that Finish closes.
 */
#include "map/UIStoreConfirmWindow.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/UIStoreMenu.h"

namespace castra {

void UIStoreConfirmWindow::Push(UIStoreMenu* store, SfxUIController* sfx) {
  store_ = store;
  sfx_ = sfx;
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
}

// Only the first call returns true, so a window that buys only on true cannot buy twice on a
// double tap.
bool UIStoreConfirmWindow::Finish() {
  if (done_) return false;
  done_ = true;
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  engine::Destroy(gameObject());
  return true;
}

void UIStoreConfirmWindow::ButtonCancel() {
  // Checked before the sound, so a repeated cancel is silent.
  if (done_) return;
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickClose);
  Finish();
}

void UIStoreConfirmWindow::Update() {
  if (engine::Input::GetBackKeyDown()) ButtonCancel();
}

}  // namespace castra
