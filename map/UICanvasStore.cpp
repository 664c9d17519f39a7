/*
 * Closes a canvas with a click sound; Initialize must come first, as without the sound controller
 * the canvas closes silently.
 */
#include "map/UICanvasStore.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"

namespace castra {

void UICanvasStore::Initialize() { sfx_ = LanternInjector::the().InjectInstance<SfxUIController>(); }

void UICanvasStore::ButtonClose() {
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickClose);
  engine::Destroy(gameObject());
}

}  // namespace castra
