/*
 * Takes a slot on the window stack at creation, asks the stack on each update whether the back key
 * is meant for that slot, and on closing plays the click, lifts the freeze and gives the slot
 * back.
 */
#include "interface/UIWindowStackeable.h"

#include "interface/TimeController.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"

namespace castra {

void UIWindowStackeable::Awake() {
  sfxUiController = LanternInjector::the().InjectInstance<SfxUIController>();
  timeController = LanternInjector::the().InjectInstance<TimeController>();
  uiLayersController = LanternInjector::the().InjectInstance<UILayersController>();
  if (freezeGame)
    if (TimeController* t = timeController.get()) t->FreezeGame();
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIWindowStackeable::Update() {
  if (UILayersController* stack = uiLayersController.get())
    if (stack->BackKeyFor(layer)) ButtonClose();
}

void UIWindowStackeable::ButtonClose() {
  if (SfxUIController* sfx = sfxUiController.get()) sfx->PlaySound(SfxUI::ClickClose);
  if (freezeGame)
    if (TimeController* t = timeController.get()) t->UnfreezeGame();
  // Its own slot, not whatever is on top: a banner above it must not be closed in its place.
  UILayersController* stack = uiLayersController.get();
  // With no stack, or when the stack does not close the slot, the window hides itself, so the
  // close button still has an effect.
  if (!stack || !stack->CloseOwnLayer(layer)) gameObject()->SetActive(false);
}

}  // namespace castra
