/*
 * Draws the bank's state on its button, with UpdateIconStatus as the one place that works out
 * gauge, glow and status sprite. Update does not redraw each frame: it waits for an unchecked bank
 * on the upgrade screen or for a video becoming available. AnimationPayReward wraps the gauge's
 * drain between two redraws. Start only handles the first-time glow and the camera.
 */
#include "progression/UIBankIcon.h"

#include "battle/Touch_Battle.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/tween/Tween.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "progression/BankController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

// Looks the bank up whenever the reference is empty and keeps what it finds. The result can still
// be null, which callers have to check.
BankController* UIBankIcon::Bank() {
  if (!bankController.get()) bankController = LanternInjector::the().InjectInstance<BankController>();
  return bankController.get();
}

int UIBankIcon::statusShown() const {
  const auto* img = imageButtonBankStatus.get();
  if (!img) return -1;
  for (size_t i = 0; i < spriteButtonBankStatus.size(); ++i)
    if (img->sprite == spriteButtonBankStatus[i]) return static_cast<int>(i);
  return -1;
}

void UIBankIcon::SetIconGlow(engine::GameObject* glow, bool on) {
  // Leaving early when nothing changes lets a running pulse go on undisturbed through repeated
  // redraws.
  if (!glow || glow->activeSelf() == on) return;
  glow->SetActive(on);
  engine::Tween::CancelAll(glow);
  if (on)
    engine::Tween::Color(glow, {1, 1, 1, 0.25f}, 0.4f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoopPingPong()
        .SetIgnoreTimeScale(true);
}

// The period is the time of one full turn, and zero or less leaves the sprite still. Upright turns
// about the y axis like a coin; otherwise it turns flat about z. Earlier spins are not cancelled
// here, so UpdateIconStatus does that first.
void UIBankIcon::SetStatus(int sprite, bool spinUpright, float period) {
  auto* img = imageButtonBankStatus.get();
  if (!img) return;
  img->sprite = spriteButtonBankStatus[static_cast<size_t>(sprite)];
  if (period <= 0) return;
  engine::Tween::RotateAround(img->gameObject(), spinUpright ? engine::Vec3{0, 1, 0} : engine::Vec3{0, 0, 1}, 360, period)
      .SetLoopClamp()
      .SetIgnoreTimeScale(true);
}

void UIBankIcon::UpdateIconStatus() {
  BankController* bank = Bank();
  if (auto* img = imageButtonBankStatus.get()) {
    // Without the cancel, spins would pile up over redraws; without the reset, a still sprite
    // would keep the angle at which the last spin stopped.
    engine::Tween::CancelAll(img->gameObject());
    img->transform().SetLocalEulerAngles({0, 0, 0});
  }
  const bool ready = bank && bank->IsReady();
  const int accumulated = bank ? bank->GetRewardAccumulated() : -1;
  SetIconGlow(imageGlowCollect.get(), accumulated > 0);
  for (auto* img : {imageButtonBankBackground.get(), imageButtonBankFill.get()})
    if (img) img->SetEnabled(ready && accumulated > 0);
  // Emptied first, so the gauge reads zero on the paths that set no fill below.
  if (auto* fill = imageButtonBankFill.get()) fill->SetFillAmount(0);
  if (ready) {
    if (accumulated <= 0) {
      SetStatus(0, false, 0);
      return;
    }
    const int max = bank->GetMaxReward(-1);
    // With 150 collected of 200 the gauge stands at 0.75; a maximum of zero counts as full, which
    // avoids the division.
    const float fill = max > 0 ? static_cast<float>(accumulated) / static_cast<float>(max) : 1.0f;
    if (auto* img = imageButtonBankFill.get()) img->SetFillAmount(fill);
    if (fill < ConfigPrefsController::bankExtraRequired || bank->BankVideoRewardedLoaded() ||
        bank->BankVideoRewardedTimeout()) {
      SetStatus(1, true, 2);
      return;
    }
  }
  // Reached when the bank is not ready, or when the fill has come up to bankExtraRequired while a
  // video is neither loaded nor timed out.
  SetStatus(2, false, 1.5f);
}

void UIBankIcon::CheckTutorialGlow() {
  BankController* bank = Bank();
  if (!bank || !bank->IsReady()) return;
  const bool firstTime = engine::Prefs::GetInt(keys::kTutorialBank, 0) == 0;
  if (auto* glow = imageGlowTutorial.get()) glow->SetActive(firstTime);
  // The camera turns to the bank while it is new or holds money to collect.
  if (firstTime || PlayerPrefsController::pendingBankReward() > 0)
    if (auto* touch = LanternInjector::the().InjectInstance<Touch_Battle>()) touch->MoveCameraToPosition(48);
}

void UIBankIcon::AnimationPayReward() {
  UpdateIconStatus();
  auto* fill = imageButtonBankFill.get();
  if (!fill) return;
  // Starts from the fill the redraw above has just set. The redraw on completion then shows
  // whatever the bank holds by that time.
  engine::Tween::Value(fill->gameObject(), fill->fillAmount(), 0, 0.5f, [fill](float v) { fill->SetFillAmount(v); })
      .SetIgnoreTimeScale(true)
      .SetOwner(this)
      .SetOnComplete([this] {
        SetIconGlow(imageGlowCollect.get(), false);
        UpdateIconStatus();
      });
}

void UIBankIcon::Start() { CheckTutorialGlow(); }

void UIBankIcon::Update() {
  BankController* bank = Bank();
  if (!bank) return;
  if (MainController::worldScreen == WorldScreen::Upgrade && bank->IsReady() && !bank->isChecked) {
    UpdateIconStatus();
    // The mark is kept on the bank, so the redraw repeats only after the bank is unchecked again.
    bank->isChecked = true;
  }
  const bool video = bank->BankVideoRewardedLoaded() || bank->BankVideoRewardedTimeout();
  // Redraws once when a video becomes available or times out; when that ends, the flag is just
  // rearmed without a redraw.
  if (!iconStatusUpdatedByVideo && video) {
    UpdateIconStatus();
    iconStatusUpdatedByVideo = true;
  } else if (iconStatusUpdatedByVideo && !video) {
    iconStatusUpdatedByVideo = false;
  }
}

}  // namespace castra
