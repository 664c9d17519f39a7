/*
 * Shows the bank's current level beside the next one and sells the next for gems. The saved
 * BankLvl drives it all: -1 means no bank yet, and from 0 it indexes the price and multiplier
 * tables. UpdateWindow redraws everything from saved state, so the handlers change that state,
 * save it and then call UpdateWindow and the bank's ForceStatus. Initialize has to come first, as
 * it obtains the layer that closing and the back key depend on.
 */
#include "progression/UIBankMenu.h"

#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "framework/IAnalytics.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UIAdapter.h"
#include "interface/UIGemCounter.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "progression/BankController.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {

using C = ConfigPrefsController;

void Play(SfxUI s) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
void Set(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (auto* p = t.get()) p->text = s;
}
std::string Whole(float v) { return LanternFormatter::FormatNumber(v, LanternFormatter::kWhole); }

}  // namespace

void UIBankMenu::Initialize(BankController* bank) {
  bankController = bank;
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  // The first opening turns notifications on. Later ones find the key present, so a player's
  // choice of 0 is kept.
  if (!engine::Prefs::HasKey(keys::kBankNotification)) {
    engine::Prefs::SetInt(keys::kBankNotification, 1);
    PlayerPrefsController::CheckpointSave();
  }
  UpdateWindow();
  if (engine::ui::RectTransform* window = mainTransform.get())
    UIAdapter::AdaptWindow(window->gameObject(), -40, window->anchoredPosition().y);
  // The returned layer is kept, so that closing and the back key act on this window's own layer
  // and not on whichever is on top.
  if (UILayersController* stack = layers_.get()) layer = stack->AddLayer(gameObject(), true);
  LanternInjector::the().SetObject<UIBankMenu>(this);
}

void UIBankMenu::OnDestroy() {
  // Leaves the entry alone if another bank window has registered since.
  if (LanternInjector::the().InjectInstance<UIBankMenu>() == this) LanternInjector::the().RemoveObject<UIBankMenu>();
}

void UIBankMenu::UpdateWindow() {
  if (!bankController.get()) bankController = LanternInjector::the().InjectInstance<BankController>();
  BankController* bank = bankController.get();
  const int L = PlayerPrefsController::BankLvl;
  const int last = static_cast<int>(C::bankPrice.size()) - 1;
  // Fills one column for a zero-based level, which must be a valid table index. Level 0 is shown
  // as 1, a multiplier of 0.25 as 25%, and a reward of 2 per minute as an hourly 120. Without a
  // bank both income figures are 0.
  auto column = [&](int level, auto& textLevel, auto& textPercent, auto& textIncome, auto& textMax) {
    Set(textLevel, std::to_string(level + 1));
    Set(textPercent, LanternFormatter::FormatNumber(C::bankMultiplier[static_cast<size_t>(level)] * 100,
                                                    LanternFormatter::kBlankZero) + "%");
    Set(textIncome, Whole(bank ? bank->GetRewardPerMinute(level) * 60 : 0));
    Set(textMax, Whole(static_cast<float>(bank ? bank->GetMaxReward(level) : 0)));
  };
  // Dashes stand for no bank, and also for a saved level past the end of the table, which would
  // otherwise index out of range.
  if (L < 0 || L > last) {
    for (auto* t : {&textLevelActual, &textPercentageActual, &textIncomeActual, &textIncomeMaxActual}) Set(*t, "-");
  } else {
    column(L, textLevelActual, textPercentageActual, textIncomeActual, textIncomeMaxActual);
  }
  // With five prices last is 4: a saved level of 3 shows levels 4 and 5 side by side, while a
  // saved level of 4 goes to the maximum texts.
  if (L < last) {
    column(L + 1, textLevelNext, textPercentageNext, textIncomeNext, textIncomeMaxNext);
    // Free is decided by the level alone, while ButtonUpgrade charges what bankPrice[0] holds, so
    // that entry has to be 0 for label and charge to agree.
    const bool free = L == -1;
    if (auto* t = textPrice.get()) {
      t->gameObject()->SetActive(!free);
      t->text = free ? std::string() : Whole(static_cast<float>(C::bankPrice[static_cast<size_t>(L + 1)]));
    }
    if (auto* t = textFree.get()) {
      t->gameObject()->SetActive(free);
      if (!free) t->text.clear();
      else t->text = engine::Localization::Get("NORMAL/free");
    }
    if (auto* img = imagePrice.get()) img->SetEnabled(!free);
    if (auto* glow = imageGlowPrice.get()) {
      glow->gameObject()->SetActive(free);
      // Cancelled on each redraw, so that pulses do not stack while it stays free and none goes on
      // running once it is hidden.
      engine::Tween::CancelAll(glow->gameObject());
      if (free)
        engine::Tween::Scale(glow->gameObject(), {1.2f, 1.2f, 1}, 0.5f).SetLoopPingPong().SetIgnoreTimeScale(true);
    }
    if (auto* b = buttonUpgrade.get()) b->SetInteractable(true);
  } else {
    const std::string max = engine::Localization::Get("NORMAL/max_big");
    for (auto* t : {&textLevelNext, &textPercentageNext, &textIncomeNext, &textIncomeMaxNext, &textPrice}) Set(*t, max);
    Set(textFree, "");
    if (auto* b = buttonUpgrade.get()) b->SetInteractable(false);
  }
  if (auto* area = areaNotification.get()) area->SetActive(L >= 0);
  if (auto* tick = objectTickNotification.get())
    tick->SetActive(L >= 0 && engine::Prefs::GetInt(keys::kBankNotification, 0) == 1);
}

void UIBankMenu::ButtonUpgrade() {
  const int next = PlayerPrefsController::BankLvl + 1;
  // From -1 the next level is 0, the first purchase. At the top level, or with a saved level below
  // -1, the press does nothing.
  if (next < 0 || next >= static_cast<int>(C::bankPrice.size())) return;
  const int price = C::bankPrice[static_cast<size_t>(next)];
  if (PlayerPrefsController::playerGems() < price) {
    // Too few gems lead to the store, and the return leaves gems and level untouched.
    if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->OpenStore(0, false);
    return;
  }
  Play(SfxUI::ClickBuy);
  PlayerPrefsController::playerGems(PlayerPrefsController::playerGems() - price);
  PlayerPrefsController::BankLvl += 1;
  // Saved after both the payment and the new level are in place, so that this save cannot hold one
  // without the other. The event below therefore reports the level just bought, still counted from
  // 0.
  PlayerPrefsController::SaveBoughtBuilding();
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("upgradeBank", {{"currentWave", std::to_string(PlayerPrefsController::playerWave())},
                                          {"bankLevel", std::to_string(PlayerPrefsController::BankLvl)}});
  AnaliticConstants::SendSpendHardAnalitic("Upgrade Bank", price);
  UpdateWindow();
  if (BankController* bank = bankController.get()) bank->ForceStatus();
  if (auto* field = LanternInjector::the().InjectInstance<UpgradesController>()) field->SetInitialStructure(false);
  if (auto* gems = LanternInjector::the().InjectInstance<UIGemCounter>()) gems->UpdateUIGems(false);
}

void UIBankMenu::ButtonNotification() {
  // Flips between 0 and 1, with a missing key read as 0 and so turned on.
  engine::Prefs::SetInt(keys::kBankNotification, engine::Prefs::GetInt(keys::kBankNotification, 0) == 0 ? 1 : 0);
  Play(SfxUI::ClickDefault);
  PlayerPrefsController::CheckpointSave();
  UpdateWindow();
  if (BankController* bank = bankController.get()) bank->ForceStatus();
}

void UIBankMenu::ButtonClose() {
  if (UILayersController* stack = layers_.get()) stack->CloseOwnLayer(layer);
  Play(SfxUI::ClickClose);
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->BackFromUpgradeWindow();
  // The window is hidden, not destroyed, so it stays registered until OnDestroy.
  gameObject()->SetActive(false);
}

void UIBankMenu::Update() {
  UILayersController* stack = layers_.get();
  if (stack && stack->BackKeyFor(layer)) {
    ButtonClose();
    // Stops here so that a tap ending in the same frame cannot close the window a second time.
    return;
  }
  if (tap_.Update()) ButtonClose();
}

}  // namespace castra
