/*
 * Runs the tavern's closing window from opening to removal. Start registers it as a UI layer and
 * plays the sound, Update watches the back key, and both the button and that key end in Close.
 * Services are looked up at each use and skipped when absent.
 */
#include "tavern/TavernCompletedUI.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "tavern/TavernWorldIcon.h"
#include "ui/UIController.h"

namespace castra {

void TavernCompletedUI::Start() {
  auto& inj = LanternInjector::the();
  if (auto* layers = inj.InjectInstance<UILayersController>()) layer = layers->AddLayer(gameObject(), false);
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
  if (auto* sfx = inj.InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::Congratulations);
}

void TavernCompletedUI::Update() {
  auto* layers = LanternInjector::the().InjectInstance<UILayersController>();
  // The layer taken in Start is passed along, so a back key meant for another window doesn't close
  // this one.
  if (layers && layers->BackKeyFor(layer)) Close();
}

void TavernCompletedUI::Close() {
  if (closed_) return;  // the button and the back key in one frame close it once
  closed_ = true;
  auto& inj = LanternInjector::the();
  // The icon's tap lit the display's highlight.
  if (auto* display = inj.InjectInstance<UIController>()) display->TryClearHighlight();
  // The call names no layer, so it counts on this window being the last one added.
  if (auto* layers = inj.InjectInstance<UILayersController>()) layers->CloseLastLayer(false);
  if (auto* sfx = inj.InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickClose);
  if (auto* icon = inj.InjectInstance<TavernWorldIcon>()) icon->UpdateTavernIcon();
  // Comes last, after the steps that still work on behalf of the window.
  engine::Destroy(gameObject());
}

}  // namespace castra
