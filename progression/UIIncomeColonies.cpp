/*
 * Pays the summed colony income on a timer and draws the timer as a gauge. Start destroys an
 * instance that doesn't belong to the screen; one that stays registers itself and sets serving_,
 * without which Update does nothing. The elapsed time is kept in PlayerPrefsController, not in the
 * instance, so a new display carries on from the same point. A payment goes from the clock to the
 * money, and then to the open window through UpdateUINewIncome.
 */
#include "progression/UIIncomeColonies.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/UIMenuHost.h"
#include "progression/UIBallistaMenu.h"
#include "progression/UICatapultMenu.h"
#include "progression/UIUnitsUpgrade.h"
#include "progression/UIWindowUpgradeColony.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

bool UIIncomeColonies::BelongsHere() const {
  // In the main scene each display keeps its own instance: the defence one on the home
  // screens, the attack one on the others.
  return isMapScene || isDefence == IsHomeScreen(MainController::worldScreen);
}

void UIIncomeColonies::OnDestroy() {
  if (LanternInjector::the().InjectInstance<UIIncomeColonies>() == this) LanternInjector::the().RemoveObject<UIIncomeColonies>();
}

void UIIncomeColonies::Start() {
  if (!BelongsHere()) {
    engine::Destroy(gameObject());
    return;
  }
  serving_ = true;
  LanternInjector::the().SetObject<UIIncomeColonies>(this);
  CalculateIncome();
}

void UIIncomeColonies::CalculateIncome() {
  incomeColonies = ConfigPrefsController::GetColoniesIncome();
  if (auto* t = textIncome.get())
    t->text = "+" + LanternFormatter::FormatNumber(static_cast<float>(incomeColonies), LanternFormatter::kWhole);
  // Without a colony there is nothing to count: no empty gauge and "+0" in the corner.
  const bool earning = incomeColonies > 0;
  if (auto* t = textIncome.get()) t->gameObject()->SetActive(earning);
  if (auto* gauge = imageIncome.get()) gauge->gameObject()->SetActive(earning);
}

void UIIncomeColonies::Update() {
  if (!serving_) return;
  auto* gauge = imageIncome.get();
  // Returning here leaves the clock where it was, so time spent without a colony does not count
  // towards the first payment.
  if (incomeColonies <= 0) {
    if (gauge) gauge->SetFillAmount(0);
    return;
  }
  // A reference, so the additions and the reset below change the shared counter itself.
  float& clock = PlayerPrefsController::timeIncomeCounter;
  const float tick = ConfigPrefsController::colonyIncomeTime;
  const float dt = engine::Time::unscaledDeltaTime();
  // Once the limit is reached the clock stops and the gauge holds its place until ResetHackControl
  // sets timeHackLimit back to 0.
  if (timeHackLimit < timeHackLimitFlag) {
    clock += dt;
    if (clock >= tick) {
      // The excess is dropped, so a long frame pays once at most: with a tick of 60, a clock at
      // 130 pays one income and restarts from 0.
      clock = 0;
      // Counted again before paying, so the payment follows the colonies as they are now.
      CalculateIncome();
      PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + static_cast<float>(incomeColonies));
      AnaliticConstants::SendEarnSoftAnalitic("Colony Income", static_cast<float>(incomeColonies));
      UpdateUINewIncome();
    }
  }
  const float scale = engine::Time::timeScale();
  if (scale != 0) timeHackLimit += dt / scale;
  if (gauge) gauge->SetFillAmount(tick > 0 ? clock / tick : 0);
}

void UIIncomeColonies::UpdateUINewIncome() {
  if (isMapScene) {
    UIWindowUpgradeColony* colony = uiWindowUpgradeColony.get();
    if (engine::GameObject* w = colony ? colony->windowObject.get() : nullptr; w && w->activeInHierarchy())
      colony->UpdateWindow(false);
    if (onMapIncome) onMapIncome();
    return;
  }
  // Off the upgrade screen no window is refreshed. On it, the first match wins: the upgrade menu
  // if active, then the ballista, catapult and units windows, each found by its registration.
  if (MainController::worldScreen != WorldScreen::Upgrade) return;
  if (engine::GameObject* menu = objectUpgradeMenu.get(); menu && menu->activeInHierarchy()) {
    if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->RefreshUpgradeButtons();
  } else if (auto* tower = LanternInjector::the().InjectInstance<UIBallistaMenu>()) {
    tower->UpdateUIUpgradeTowerAmmo(tower->lastTowerIndexSelected());
  } else if (auto* catapult = LanternInjector::the().InjectInstance<UICatapultMenu>()) {
    catapult->UpdateUIUpgradeCatapultAmmo(catapult->LastCatapultIndexSelected());
  } else if (auto* units = LanternInjector::the().InjectInstance<UIUnitsUpgrade>()) {
    units->UpdateWindowStatus();
  }
}

}  // namespace castra
