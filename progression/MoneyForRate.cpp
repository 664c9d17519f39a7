/*
 * Pays the current wave's rate income for a press on the rate button. The press stores the rated
 * and pending flags and saves before it asks the social service for the store page; 0.3 seconds
 * later GivePlayerMoney clears the pending flag, adds the money and shows the reward label.
 * TryRestoreRateMoney reaches the same payment when it finds both flags still set. From Start on,
 * the offer listener is told that the banner shows, until Hide, the payment or OnDestroy releases
 * it.
 */
#include "progression/MoneyForRate.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/RewardAnimation.h"
#include "interface/UIMenuHost.h"
#include "interface/TweenUITransforms.h"
#include "progression/IdleScreen.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "services/ILanternEngineSocial.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {
// The money changed: on the home screen its purchases and unit marks are redrawn.
void RefreshHomeUpgrades() {
  if (MainController::worldScreen != WorldScreen::Upgrade) return;
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->RefreshUpgradeButtons();
}
}  // namespace

void MoneyForRate::Start() {
  // No offer-pack popup slides over the banner while it shows.
  offers_ = LanternInjector::the().InjectInstance<RatePromptListener>();
  if (RatePromptListener* offers = offers_.get()) offers->SetShowingRate(true);
}

void MoneyForRate::OnDestroy() {
  // Covers a banner destroyed without Hide or a payment; after either of those it just repeats
  // false.
  if (RatePromptListener* offers = offers_.get()) offers->SetShowingRate(false);
}

void MoneyForRate::SetData() {
  // Worked out here for display; GivePlayerMoney reads the wave again when it pays.
  const int amount = ConfigPrefsController::GetRateIncome(PlayerPrefsController::playerWave());
  if (auto* t = textMoneyReward.get())
    t->text = LanternFormatter::FormatNumber(static_cast<float>(amount), LanternFormatter::kBlankZero);
  // Show and Hide move nothing until this is set, so SetData has to run before them.
  tween_ = GetComponent<TweenUITransforms>();
  Show();
}

void MoneyForRate::Show() {
  if (TweenUITransforms* t = tween_.get()) t->TweenFromTo();
}

void MoneyForRate::Hide() {
  if (RatePromptListener* offers = offers_.get()) offers->SetShowingRate(false);
  if (TweenUITransforms* t = tween_.get()) t->TweenToFrom();
}

void MoneyForRate::ButtonPressRateGame() {
  // Since pressed_ is set before the delay, a second press within the 0.3 seconds cannot schedule
  // a second payment.
  if (pressed_ || IdleScreen::IsRequiredIdleScreen) return;
  pressed_ = true;
  engine::Prefs::SetInt(keys::kRatedGame, 1);
  engine::Prefs::SetInt(keys::kRewardPending, 1);
  PlayerPrefsController::CheckpointSave();
  if (auto* social = LanternInjector::the().InjectInstance<ILanternEngineSocial>()) social->RateApp();
  Invoke("GiveReward", 0.3f, [this] {
    GivePlayerMoney();
    RefreshHomeUpgrades();
    if (RatePromptListener* offers = offers_.get()) offers->SetShowingRate(false);
    engine::Destroy(gameObject());
  });
}

int MoneyForRate::GivePlayerMoney() {
  const int amount = ConfigPrefsController::GetRateIncome(PlayerPrefsController::playerWave());
  engine::Prefs::SetInt(keys::kRewardPending, 0);
  PlayerPrefsController::SaveJustMoney(PlayerPrefsController::playerMoney() + static_cast<float>(amount));
  AnaliticConstants::SendEarnSoftAnalitic("Rate", static_cast<float>(amount));
  if (engine::GameObject* label = engine::Resources::Instantiate("Canvas/CanvasMoneyReward"))
    if (auto* anim = label->GetComponent<RewardAnimation>()) anim->SetDataMoney(amount);
  return amount;
}

int MoneyForRate::TryRestoreRateMoney() {
  // Flags that were never written read as 0, so an unrated game gets nothing; after a payment the
  // pending flag is 0 and a repeated call returns 0.
  if (engine::Prefs::GetInt(keys::kRatedGame, 0) != 1 || engine::Prefs::GetInt(keys::kRewardPending, 0) != 1) return 0;
  return GivePlayerMoney();
}

}  // namespace castra
