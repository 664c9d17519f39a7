#include "ui/UIWindowResetXP.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "progression/UIGeneralTechnology.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

int UIWindowResetXP::PriceForLevel(int storedLevel) {
  return static_cast<int>(ConfigPrefsController::generalResetCostPerLevel *
                          static_cast<float>(std::clamp(storedLevel, 0, 10)));
}

void UIWindowResetXP::Awake() {
  auto& inj = LanternInjector::the();
  sfxUIController = inj.InjectInstance<SfxUIController>();
  uiLayersController = inj.InjectInstance<UILayersController>();
  // The stored level, not the one in memory: what the save says the player has reached.
  priceForReset = PriceForLevel(engine::Prefs::GetInt(keys::kPlayerLevel, 0));
  if (engine::ui::Text* t = textPrice.get()) t->text = LanternFormatter::FormatNumber(priceForReset, "##0");
  if (engine::ui::Button* b = buttonReset.get()) b->SetInteractable(PlayerPrefsController::playerGems() >= priceForReset);
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIWindowResetXP::Update() {
  if (!closed_ && engine::Input::GetBackKeyDown()) Close();
}

void UIWindowResetXP::OnDestroy() { onReset.RemoveAllCallbacks(); }

void UIWindowResetXP::Close() {
  if (closed_) return;
  closed_ = true;
  if (SfxUIController* s = sfxUIController.get()) s->PlaySound(SfxUI::ClickDefault);
  // Its own slot first, then the window itself: the stack never keeps a slot whose
  // window is gone, and this window is not left behind deactivated.
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  engine::Destroy(gameObject());
}

void UIWindowResetXP::ButtonPressReset() {
  if (closed_) return;
  Close();
  PlayerPrefsController::ResetXP(priceForReset);
  if (auto* tree = LanternInjector::the().InjectInstance<UIGeneralTechnology>()) tree->UpdateWindow();
  onReset.Dispatch();
}

void UIWindowResetXP::ButtonPressCancel() { Close(); }

}  // namespace castra
