/*
 * Offers the current wave's video income on a banner that bounces into view. SetData fills in the
 * amount and starts the slide, a button press hands the request to video_, and Update polls that
 * request. A completed video pays through GiveReward before the banner is destroyed, a stopped one
 * destroys it without payment, and other poll results leave it standing. The income is worked out
 * again from the wave at the moment of payment.
 */
#include "progression/MoneyForVideo.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/UIMenuHost.h"
#include "interface/RewardAnimation.h"
#include "progression/IdleScreen.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
// The money changed: on the home screen its purchases and unit marks are redrawn.
void RefreshHomeUpgrades() {
  if (MainController::worldScreen != WorldScreen::Upgrade) return;
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->RefreshUpgradeButtons();
}
}  // namespace

void MoneyForVideo::SetData() {
  const int amount = ConfigPrefsController::GetVideosIncome(PlayerPrefsController::playerWave());
  if (auto* t = textMoneyReward.get())
    t->text = LanternFormatter::FormatNumber(static_cast<float>(amount), LanternFormatter::kBlankZero);
  // Placing the banner at the hidden position first makes the slide run its full way, from y -150
  // to 0 with the default positions.
  if (auto* rt = mainTransform.get()) rt->SetAnchoredPosition(positionHidden);
  Slide(positionShown, 1.5f);
}

void MoneyForVideo::Slide(engine::Vec2 to, float time) {
  auto* rt = mainTransform.get();
  if (!rt) return;
  // A slide still running is cancelled first; otherwise a hide soon after an unhide would leave
  // two tweens pulling the banner to different places.
  engine::Tween::CancelAll(rt->gameObject());
  // Ignoring the time scale keeps the banner moving while the game is paused.
  engine::Tween::MoveAnchored(rt->gameObject(), to, time).SetEase(engine::Ease::OutBounce).SetIgnoreTimeScale(true);
}

void MoneyForVideo::HideButton() { Slide(positionHidden, 0.5f); }
void MoneyForVideo::UnhideButton() { Slide(positionShown, 1.5f); }

void MoneyForVideo::Start() { RewardedVideoRequest::SendOffered("Waves", CurrentVideoSource::Waves); }

void MoneyForVideo::ButtonPressPlayVideo() {
  // A full victory track waiting to pay keeps the game still: the request is only reported.
  video_.Request(CurrentVideoSource::Waves, !IdleScreen::IsRequiredIdleScreen);
}

void MoneyForVideo::Update() {
  const auto poll = video_.Update();
  if (poll != RewardedVideoRequest::Poll::Completed && poll != RewardedVideoRequest::Poll::Stopped) return;
  if (poll == RewardedVideoRequest::Poll::Completed) GiveReward();
  engine::Destroy(gameObject());
}

void MoneyForVideo::GiveReward() {
  RewardedVideoRequest::SendRewarded(CurrentVideoSource::Waves, "Waves");
  const int amount = ConfigPrefsController::GetVideosIncome(PlayerPrefsController::playerWave());
  PlayerPrefsController::SaveJustMoney(PlayerPrefsController::playerMoney() + static_cast<float>(amount));
  // Comes after the save, so the buttons are redrawn against the new total.
  RefreshHomeUpgrades();
  AnaliticConstants::SendEarnSoftAnalitic("Watch Videoad", static_cast<float>(amount));
  if (engine::GameObject* label = engine::Resources::Instantiate("Canvas/CanvasMoneyReward"))
    if (auto* anim = label->GetComponent<RewardAnimation>()) anim->SetDataMoney(amount);
}

}  // namespace castra
