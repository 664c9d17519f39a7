/*
 * Runs the exit confirmations that sit over the pause window. Awake looks up the controllers and
 * takes a layer slot, then a button or the back key picks one outcome. All outcomes share the
 * `done_` latch, so the first one wins and later presses in the same window do nothing. Declining
 * gives back only this window's slot, while leaving a wave or battle clears the whole stack.
 */
#include "ui/UIWindowExit.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "map/CardsController.h"
#include "ui/UIWindowPause.h"

namespace castra {

void UIWindowExit::Awake() {
  auto& inj = LanternInjector::the();
  timeController = inj.InjectInstance<TimeController>();
  sfxUIController = inj.InjectInstance<SfxUIController>();
  uiLayersController = inj.InjectInstance<UILayersController>();
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIWindowExit::Update() {
  if (!done_ && engine::Input::GetBackKeyDown()) ButtonPressNo();
}

void UIWindowExit::ButtonPressNo() {
  if (done_) return;
  done_ = true;
  if (SfxUIController* s = sfxUIController.get()) s->PlaySound(SfxUI::ClickClose);
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  engine::Destroy(gameObject());
}

void UIWindowExit::ButtonPressYesGame() {
  if (done_) return;
  done_ = true;
  if (SfxUIController* s = sfxUIController.get()) s->PlaySound(SfxUI::ClickDefault);
  world().Quit();
}

// The game stays in the same scene flow here, so the pause window is fetched from the injector and
// destroyed by hand, as is this window. If no pause window is registered, that step is skipped.
void UIWindowExit::ButtonPressYesWave() {
  if (done_) return;
  done_ = true;
  if (SfxUIController* s = sfxUIController.get()) s->PlaySound(SfxUI::ClickDefault);
  if (TimeController* t = timeController.get()) t->SetNormalSpeed();
  if (auto* main = LanternInjector::the().InjectInstance<MainController>()) main->CancelWave();
  if (auto* pause = LanternInjector::the().InjectInstance<UIWindowPause>()) engine::Destroy(pause->gameObject());
  if (UILayersController* stack = uiLayersController.get()) stack->CloseAllLayers();
  engine::Destroy(gameObject());
}

// Unlike the wave case, no window is destroyed here: after the layers are closed, the rest is left
// to LoadMap.
void UIWindowExit::ButtonPressYesBattle() {
  if (done_) return;
  done_ = true;
  if (SfxUIController* s = sfxUIController.get()) s->PlaySound(SfxUI::ClickDefault);
  if (TimeController* t = timeController.get()) t->SetNormalSpeed();
  if (UILayersController* stack = uiLayersController.get()) stack->CloseAllLayers();
  if (auto* main = LanternInjector::the().InjectInstance<MainController>()) main->LoadMap();
  CardsController::ClearSelectedCards();
}

}  // namespace castra
