/*
 * Shows a colony's present level and income beside those of the next level, and sells that level.
 * UpdateWindow stores the price in upgradeCost and sets the button from the player's money;
 * ButtonUpgradeCity then charges the stored price, so UpdateWindow has to run first whenever
 * cityIndex changes. Levels are stored from 0 to 4 and shown as 1 to 5.
 */
#include "progression/UIWindowUpgradeColony.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "progression/UIIncomeColonies.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;
void Set(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (auto* p = t.get()) p->text = s;
}
bool ValidCity(int city) { return city >= 1 && city < P::kCityCount; }
}  // namespace

// With a base of 100, a multiplier of 10, cost index 2 and level 1, the price would be (100 + 10 *
// 3) / 5 * 3 = 78. A level outside the price table gives -1, which the window treats as having no
// price.
int UIWindowUpgradeColony::UpgradeCost(int costIndex, int level) {
  if (level < 0 || static_cast<size_t>(level) >= C::upgradeColonyPriceBase.size()) return -1;
  const auto l = static_cast<size_t>(level);
  const float cost = (C::upgradeColonyPriceBase[l] + C::upgradeColonyPriceMultiplier[l] * static_cast<float>(costIndex + 1)) /
                     5 * static_cast<float>(level + 2);
  return static_cast<int>(cost);
}

void UIWindowUpgradeColony::Awake() {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  LanternInjector::the().SetObject<UIWindowUpgradeColony>(this);
}

void UIWindowUpgradeColony::OnDestroy() {
  // Only its own registration is removed, so a window that has registered since then stays
  // reachable.
  if (LanternInjector::the().InjectInstance<UIWindowUpgradeColony>() == this)
    LanternInjector::the().RemoveObject<UIWindowUpgradeColony>();
}

void UIWindowUpgradeColony::UpdateWindow(bool updateCityIcon) {
  if (!ValidCity(cityIndex)) return;
  const int l = P::CitiesLevel[static_cast<size_t>(cityIndex)];
  // Levels are indexed by the city itself, cost indices by the city minus 1: city 1 reads level
  // slot 1 and cost slot 0. This is why ValidCity refuses city 0.
  const int c = C::colonyCostIndex_hardcoded[static_cast<size_t>(cityIndex - 1)];
  const std::string levelWord = engine::Localization::Get("NORMAL/level_big");
  const auto sprite = [this](int level) { return spriteCity[static_cast<size_t>(std::clamp(level, 0, 4))]; };
  Set(textLevelOld, levelWord + " " + std::to_string(l + 1));
  Set(textIncomeOld, LanternFormatter::FormatNumber(static_cast<float>(C::GetColonyIncome(c, l)), LanternFormatter::kWhole));
  if (auto* img = imageCityOld.get()) img->sprite = sprite(l);
  // Stored level 3 is the last that can be raised; it shows as 4 beside 5.
  if (l < 4) {
    Set(textLevelNew, levelWord + " " + std::to_string(l + 2));
    Set(textIncomeNew,
        LanternFormatter::FormatNumber(static_cast<float>(C::GetColonyIncome(c, l + 1)), LanternFormatter::kWhole));
    if (auto* img = imageCityNew.get()) img->sprite = sprite(l + 1);
    upgradeCost = UpgradeCost(c, l);
    Set(textCost, std::to_string(upgradeCost));
    // The -1 price needs its own test, since a balance of 0 would already pass the comparison with
    // it.
    if (auto* b = buttonUpgrade.get()) b->SetInteractable(upgradeCost >= 0 && P::playerMoney() >= static_cast<float>(upgradeCost));
  } else {
    const std::string max = engine::Localization::Get("NORMAL/max_big");
    Set(textLevelNew, max);
    Set(textIncomeNew, max);
    Set(textCost, max);
    if (auto* img = imageCityNew.get()) img->sprite = sprite(l);
    upgradeCost = -1;
    if (auto* b = buttonUpgrade.get()) b->SetInteractable(false);
  }
  // The map's city icon redraws itself here once the map exists.
  (void)updateCityIcon;
}

void UIWindowUpgradeColony::OpenWindow() {
  if (UILayersController* stack = layers_.get(); stack && windowObject.get())
    layer = stack->AddLayer(windowObject.get(), false);
}

void UIWindowUpgradeColony::CloseWindow() {
  if (UILayersController* stack = layers_.get()) stack->CloseLastLayer(false);
  // Runs after the layer is closed, so a window opened by the callback is not the one taken off
  // the stack. The callback stays set for later closes.
  if (onClosed) onClosed();
}

void UIWindowUpgradeColony::ButtonUpgradeCity() {
  if (!ValidCity(cityIndex)) return;
  const int l = P::CitiesLevel[static_cast<size_t>(cityIndex)];
  if (l > 3 || upgradeCost < 0) return;
  LanternEventHandler::onColonyUpgrade.Dispatch();
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickBuy);
  P::playerMoney(P::playerMoney() - static_cast<float>(upgradeCost));
  AnaliticConstants::SendSpendSoftAnalitic("Upgrade Colony", static_cast<float>(upgradeCost));
  // Raised before the income is recalculated and the cities are saved, so both steps run with the
  // new level in place.
  P::CitiesLevel[static_cast<size_t>(cityIndex)] += 1;
  if (UIIncomeColonies* income = uiIncomeColonies.get()) income->CalculateIncome();
  P::SaveCitiesConquered();
  UpdateWindow(true);
}

void UIWindowUpgradeColony::Update() {
  // The layer is empty until OpenWindow has added it, so the back key is ignored before the first
  // opening.
  if (UILayersController* stack = layers_.get(); stack && !layer.IsEmpty() && stack->BackKeyFor(layer)) CloseWindow();
}

}  // namespace castra
