/*
 * Shifts the assigned panels sideways once, in Awake, when the device model is in the notch list.
 * The adapter's type selects the map's set or the main display's set, and the latter also depends
 * on the current world screen. The static reference to the first adapter is shared by all of them
 * and is released when that adapter is destroyed.
 */
#include "interface/UIAdapter.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "state/PlayerPrefsController.h"
#include "state/WorldScreen.h"

namespace castra {

namespace {
engine::Ref<UIAdapter>& First() {
  static engine::Ref<UIAdapter> first;
  return first;
}

// Keeps the panel's y as it is and skips an unassigned reference, so a scene may leave out panels
// it doesn't have.
void SetX(const UIAdapter::Rect& r, float x) {
  if (engine::ui::RectTransform* rt = r.get()) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}
}  // namespace

UIAdapter* UIAdapter::instance() { return First().get(); }

bool UIAdapter::IsIPhoneX() {
  const std::string& model = engine::Device::Info().model;
  return std::any_of(kNotchedModels.begin(), kNotchedModels.end(), [&](const char* m) { return model == m; });
}

void UIAdapter::AdaptWindow(engine::GameObject* window, float x, float y) {
  if (!window || !IsIPhoneX()) return;
  if (auto* rt = window->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({x, y});
}

void UIAdapter::Awake() {
  // Registered before the device check, so instance() works on phones without a notch too.
  if (!First()) First() = this;
  if (!IsIPhoneX()) return;
  if (type == Type::Map) AdaptMap();
  else AdaptMain();
}

void UIAdapter::OnDestroy() {
  if (First().get() == this) First() = nullptr;
}

void UIAdapter::AdaptMain() {
  SetX(panelTurn, -17);
  SetX(panelUpgradeUnits, 35);
  SetX(panelUpgradeBase, -47);
  SetX(panelUnitSpawn, 40);
  SetX(panelPowerButtons, -25);
  const WorldScreen screen = currentWorldScreen;
  if (screen == WorldScreen::Upgrade) {
    SetX(hpObject, 56);
    SetX(expObject, 56);
    SetX(moneyWaves, -30);
    SetX(battleOptions, -30);
  } else if (screen == WorldScreen::Attack || screen == WorldScreen::Defend) {
    SetX(hpObject, -35);
    SetX(battleOptions, 115);
    // With tutorial step 27 set the options go to x = -135, otherwise to 40.
    SetX(gameOptions, PlayerPrefsController::tutorialSteps[27] ? -135.0f : 40.0f);
    SetX(moneyInvasion, 30);
  }
}

void UIAdapter::AdaptMap() {
  SetX(panelMoney, 30);
  SetX(defendButton, 35);
  SetX(invadeButton, 35);
  SetX(backButton, -35);
  SetX(heroNotification, -40);
  SetX(mercNotification, -40);
  SetX(empireBar, -40);
}

}  // namespace castra
