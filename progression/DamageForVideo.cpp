/*
 * Freezes the game, shows the damage bonus on offer and waits for the video or a refusal. Awake
 * computes the bonus once, and GiveReward later hands that same value to the upgrades, so the text
 * and the effect agree. Each way out ends in Close, which gives up the layer, restores the game
 * speed and destroys the window.
 */
#include "progression/DamageForVideo.h"

#include <algorithm>

#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/RewardAnimation.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "state/ConfigPrefsController.h"

namespace castra {

void DamageForVideo::Awake() {
  using C = ConfigPrefsController;
  timeController_ = LanternInjector::the().InjectInstance<TimeController>();
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (TimeController* t = timeController_.get()) t->FreezeGame();
  if (UILayersController* stack = layers_.get()) layer = stack->AddLayer(gameObject(), false);
  // The bonus grows with the counter up to a ceiling: base 20, 5 per try and 4 tries make 40,
  // which a maximum of 35 cuts to 35.
  damageBonus = std::min(C::adsVideoDamageBase + C::adsVideoDamagePerTry * static_cast<float>(C::adsVideoDamageCounterSeen),
                         C::adsVideoDamageMax);
  if (auto* t = textDamage.get())
    t->text = "+" + LanternFormatter::FormatGeneral(damageBonus) + "% " + engine::Localization::Get("NORMAL/damage");
  // The designed end state, reached from a clear background and a panel below the screen.
  if (auto* bg = imageBackground.get()) {
    // The designed colour is saved before it is overwritten, as it is the tween's target; the
    // panel's position below is treated alike.
    colorBackgroundFinal = bg->color;
    bg->color = {0, 0, 0, 0};
    // The game is already frozen here, so both tweens must ignore the time scale to move at all.
    engine::Tween::Color(bg, colorBackgroundFinal, 0.5f).SetIgnoreTimeScale(true);
  }
  if (auto* rt = mainTransform.get()) {
    positionFinal = rt->anchoredPosition();
    rt->SetAnchoredPosition({0, -500});
    engine::Tween::MoveAnchored(rt->gameObject(), positionFinal, 1).SetEase(engine::Ease::OutBounce).SetIgnoreTimeScale(true);
  }
  RewardedVideoRequest::SendOffered("Loosing", CurrentVideoSource::Damage);
}

void DamageForVideo::ButtonPressPlayVideo() { video_.Request(CurrentVideoSource::Damage); }

void DamageForVideo::ButtonPressClose() {
  // Keeps a second press from lowering the counter twice.
  if (closed_) return;
  ConfigPrefsController::adsVideoDamageCounter -= 2;
  Close();
}

void DamageForVideo::Update() {
  const auto poll = video_.Update();
  if (poll == RewardedVideoRequest::Poll::Completed || poll == RewardedVideoRequest::Poll::Stopped) {
    if (poll == RewardedVideoRequest::Poll::Completed) GiveReward();
    Close();
    // Leaves before the back key is read, so a finished video is not also taken as a refusal that
    // lowers the counter.
    return;
  }
  if (!video_.waiting())
    if (UILayersController* stack = layers_.get(); stack && stack->BackKeyFor(layer)) ButtonPressClose();
}

void DamageForVideo::GiveReward() {
  RewardedVideoRequest::SendRewarded(CurrentVideoSource::Damage, "Loosing");
  if (engine::GameObject* label = engine::Resources::Instantiate("Canvas/CanvasDamageReward"))
    if (auto* anim = label->GetComponent<RewardAnimation>())
      anim->SetDataText("+" + LanternFormatter::FormatGeneral(damageBonus) + "%");
  // Turns percent into a fraction, 35 into 0.35, and stores it before the flag that marks it
  // active.
  UpgradesController::extraDamageAmount = damageBonus / 100;
  UpgradesController::isExtraDamageActive = true;
}

void DamageForVideo::Close() {
  // Guards the whole sequence, so the layer is closed and the speed restored once.
  if (closed_) return;
  closed_ = true;
  if (UILayersController* stack = layers_.get()) stack->CloseOwnLayer(layer);
  if (TimeController* t = timeController_.get()) t->SetGameSpeed();
  engine::Destroy(gameObject());
}

}  // namespace castra
