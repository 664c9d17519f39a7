/*
 * Runs the bank's bonus offer from opening to a single close. Update polls the video request and
 * turns its outcome into a pay-out with the bonus or a plain close, while ButtonClose pays without
 * the bonus. Both pay-outs go through GiveReward and must come before Close, which ends the
 * window.
 */
#include "progression/BankVideo.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "progression/BankController.h"
#include "progression/UIBankIcon.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"

namespace castra {

void BankVideo::Initialize(BankController* bank, UIBankIcon* icon, float) {
  bank_ = bank;
  icon_ = icon;
  // The share comes from the configuration, the same value PayReward uses; the third argument is
  // ignored. A share of 0.5 is shown as 50 percent.
  rewardAmountPercentage = ConfigPrefsController::bankExtraMultiplier;
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (auto* t = textReward.get()) t->text = "+" + LanternFormatter::FormatNumber(rewardAmountPercentage * 100, "##.##") + "%";
  RewardedVideoRequest::SendOffered("Bank", CurrentVideoSource::Bank);
  if (UILayersController* stack = layers_.get()) layer_ = stack->AddLayer(gameObject(), false);
}

void BankVideo::ButtonVideo() { video_.Request(CurrentVideoSource::Bank); }

void BankVideo::ButtonClose() {
  if (closed_) return;
  GiveReward(false);
  Close();
}

void BankVideo::Update() {
  if (closed_) return;
  const auto poll = video_.Update();
  if (poll == RewardedVideoRequest::Poll::Completed) {
    GiveReward(true);
    Close();
  } else if (poll == RewardedVideoRequest::Poll::Stopped) {
    Close();
  } else if (!video_.waiting() && engine::Input::GetBackKeyDown()) {
    ButtonClose();
  }
}

void BankVideo::GiveReward(bool giveExtra) {
  if (giveExtra) RewardedVideoRequest::SendRewarded(CurrentVideoSource::Bank, "Bank");
  else AnaliticConstants::SendVideoAdAnalitic("Bank");
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickBuy);
  if (UIBankIcon* icon = icon_.get()) icon->AnimationPayReward();
  if (BankController* bank = bank_.get()) bank->PayReward(giveExtra);
}

void BankVideo::Close() {
  // Set first, so that a later ButtonClose or Update on this object returns early and cannot pay
  // twice.
  closed_ = true;
  if (UILayersController* stack = layers_.get()) stack->CloseOwnLayer(layer_);
  engine::Destroy(gameObject());
}

}  // namespace castra
