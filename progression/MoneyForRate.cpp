#include "progression/MoneyForRate.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/RewardAnimation.h"
#include "interface/TweenUITransforms.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "services/ILanternEngineSocial.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

void MoneyForRate::SetData() {
  const int amount = ConfigPrefsController::GetRateIncome(PlayerPrefsController::playerWave());
  if (auto* t = textMoneyReward.get())
    t->text = LanternFormatter::FormatNumber(static_cast<float>(amount), LanternFormatter::kBlankZero);
  tween_ = GetComponent<TweenUITransforms>();
  Show();
}

void MoneyForRate::Show() {
  if (TweenUITransforms* t = tween_.get()) t->TweenFromTo();
}

void MoneyForRate::Hide() {
  if (TweenUITransforms* t = tween_.get()) t->TweenToFrom();
}

void MoneyForRate::ButtonPressRateGame() {
  if (pressed_) return;
  pressed_ = true;
  engine::Prefs::SetInt(keys::kRatedGame, 1);
  engine::Prefs::SetInt(keys::kRewardPending, 1);
  PlayerPrefsController::CheckpointSave();
  if (auto* social = LanternInjector::the().InjectInstance<ILanternEngineSocial>()) social->RateApp();
  Invoke("GiveReward", 0.3f, [this] {
    GivePlayerMoney();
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
  if (engine::Prefs::GetInt(keys::kRatedGame, 0) != 1 || engine::Prefs::GetInt(keys::kRewardPending, 0) != 1) return 0;
  return GivePlayerMoney();
}

}  // namespace castra
