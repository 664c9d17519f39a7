/*
 * Turns one touch into arrows. Update works in a fixed order: the touch sets the angle, Draw
 * builds power, the reload advances, the launch velocity follows from the angle, and the preview
 * is laid out before a release is answered. Drawing and reloading exclude each other: Draw is
 * skipped during a reload, and FireArrow zeroes the power and starts the next reload. The preview
 * and the flying arrow share FlightPosition, so both follow the same curve.
 */
#include "tavern/ChallengeArcherBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Noise.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "framework/LanternInjector.h"
#include "interface/TimeController.h"
#include "state/AudioPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/ChallengeArrowBehaviour.h"
#include "tavern/ChallengeGameManager.h"

namespace castra {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

// The touch and the shake both set the angle through this clamp, so neither can push the bow past
// its limits.
void ChallengeArcherBehaviour::archerAngle(float v) { _archerAngle = std::clamp(v, minRotationZ, maxRotationZ); }

// With velocity (10, 5), gravity 9.81 and t = 0.5 the arrow is at x = 5 and y = 2.5 - 1.23 = 1.27.
Vec2 ChallengeArcherBehaviour::FlightPosition(Vec2 velocity, float gravity, float t) {
  return {velocity.x * std::max(t, 0.0f), velocity.y * t - gravity * t * t / 2};
}

engine::Color ChallengeArcherBehaviour::previewColor() const {
  return engine::Color::Lerp({1, 0, 0, 0.62f}, {1, 1, 0, 0.62f}, std::clamp(arrowPower, 0.0f, 1.0f));
}

void ChallengeArcherBehaviour::Start() {
  audioSource_ = GetComponent<engine::AudioSource>();
  time_ = LanternInjector::the().InjectInstance<TimeController>();
  manager_ = LanternInjector::the().InjectInstance<ChallengeGameManager>();
}

void ChallengeArcherBehaviour::AimFrom(Vec2 screen) {
  engine::Camera* cam = engine::Camera::FindWithTag("MainCamera");
  const float height = cam ? cam->pixelSize().y : engine::ui::UI::ScreenSize().y;
  float y = screen.y;
  if (ChallengeGameManager::invertInput()) y = height - y;
  const float half = (maxRotationZ - minRotationZ) * 0.5f;
  // The touch height becomes -1 to 1 around the middle of the range. With limits -40 and 15, half
  // is 27.5: the middle of the screen gives -12.5, the top 15 and the bottom -40.
  archerAngle(maxRotationZ - half + half * inputSensibility * (y / height * 2 - 1));
  if (arrowHoldCounter > arrowHoldMinTime) {
    // The shake widens with the time held beyond arrowHoldMinTime. It is added to an angle just
    // computed afresh from the touch, so it does not build up from frame to frame.
    const float h = std::max(arrowHoldCounter - arrowHoldMinTime, 0.0f);
    archerAngle(_archerAngle + h * (engine::Noise::PerlinNoise(h * 5, arrowHoldNoiseOffset) - 0.5f) * arrowHoldShakeIntensity);
  }
}

void ChallengeArcherBehaviour::Update() {
  if (engine::Time::timeScale() == 0) return;
  if (manager_ && manager_->waveFinished) return;
  const float dt = engine::Time::deltaTime();
  const bool touching = engine::Input::touchCount() > 0;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const bool began = touching && touch.phase == engine::TouchPhase::Began;
  const bool ended = touching && (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled);

  // A new touch drops a shot still queued from before, or the fresh draw would fire at once.
  if (began) arrowShotQueued = false;
  if (touching) AimFrom(touch.position);
  if (torsoObject) torsoObject->transform().SetLocalEulerAngles({0, 0, _archerAngle});

  const float h = std::max(arrowHoldCounter - arrowHoldMinTime, 0.0f);
  if (powerBarTransform) {
    // Swapping the two noise arguments gives x and y different movements. Until the hold passes
    // arrowHoldMinTime h is 0, which keeps the bar at its anchor.
    const float a = engine::Noise::PerlinNoise(h * 5, arrowHoldNoiseOffset);
    const float b = engine::Noise::PerlinNoise(arrowHoldNoiseOffset, h * 5);
    const float k = arrowHoldShakeIntensity * h * powerBarShakeItensityMultiplier;
    powerBarTransform->SetAnchoredPosition({(a - 0.5f) * k, (b - 0.5f) * k});
  }

  // A finger kept down through the reload starts the next draw without a new touch.
  if (!reloading) Draw(touching, began, dt);

  if (reloading) {
    normalizedAnimationTime = std::min(normalizedAnimationTime + dt * arrowReloadMultiplier, 1.0f);
    if (archerTorsoAnimator && archerTorsoAnimator->controller())
      archerTorsoAnimator->Play(archerReloadAnimation, normalizedAnimationTime);
    if (normalizedAnimationTime >= 1) {
      reloading = false;
      normalizedAnimationTime = 0;
    }
  }
  if (arrowPowerImage) arrowPowerImage->SetFillAmount(arrowPower);

  // The angle is taken from straight up, hence sine for x and cosine for y. With an offset of 70,
  // a bow at 15 shoots 55 degrees from vertical, and one at -40 shoots 110, slightly downward.
  const float a = (angleOffset - _archerAngle) * kDegToRad;
  arrowVelocity = Vec2{std::sin(a), std::cos(a)} * arrowFireSpeed;
  UpdatePreview();

  // A release with no power or during a reload only leaves the shot queued.
  if (ended || arrowShotQueued) {
    if (arrowPower > 0 && !reloading)
      FireArrow(false);
    else
      arrowShotQueued = true;
  }
}

void ChallengeArcherBehaviour::Draw(bool touching, bool began, float dt) {
  if (touching) {
    if (began) arrowPower = 0;
    arrowPower = std::clamp(arrowPower + dt * arrowPowerMultiplier, arrowMinPower, 1.0f);
  }
  if (arrowPower > 0 && !arrowLoadSFXFlag) {
    // Before the tutorial's cap: its listener lifts the cap for this very draw.
    onBowStart.Dispatch();
    if (PlayerPrefsController::isSfx)
      sfxBowFireStart.PlayRandomSound(audioSource_.get(), AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
    arrowLoadSFXFlag = true;
  }
  // The cap sits below arrowMinPower by default, so the preview stays hidden and full draw is out
  // of reach, yet the power is above 0 and a release still shoots.
  if (tutorialPowerOff) arrowPower = std::min(arrowPower, 0.01f);
  if (arrowPower >= 1) {
    if (arrowHoldCounter == 0) {
      if (PlayerPrefsController::isSfx)
        sfxBowReload.PlayRandomSound(audioSource_.get(), AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
      arrowHoldNoiseOffset = engine::Random::RangeFloat(0, 100);
    }
    arrowHoldCounter += dt;
    // The limit is shortened by a new random amount each frame: with a maximum of 8 the arrow may
    // go off from 6 seconds at full draw and goes at 8 at the latest.
    const float r = engine::Random::RangeFloat(0, arrowHoldMaxTime * 0.25f);
    if (arrowHoldCounter >= arrowHoldMaxTime - r) FireArrow(true);
  }
}

void ChallengeArcherBehaviour::UpdatePreview() {
  engine::LineRenderer* line = trayectoryLineRenderer.get();
  if (!line) return;
  const bool visible = !reloading && arrowPower > arrowMinPower;
  line->SetEnabled(visible);
  line->color = previewColor();
  if (!visible || !arrowSpawnPosition) return;
  const Vec3 spawn = arrowSpawnPosition->transform().position();
  line->useWorldSpace = false;
  line->transform().SetPosition(spawn);
  const float cutoff = arrowTrayectoryCutoff ? arrowTrayectoryCutoff->transform().position().y : -1e9f;
  line->SetPositionCount(trayectoryPoints);
  line->SetPosition(0, {0, 0, 0});
  for (int i = 1; i < trayectoryPoints; ++i) {
    const Vec2 p = FlightPosition(arrowVelocity * arrowPower, arrowGravity, trayectoryTimeDelta * static_cast<float>(i));
    // Points below the cutoff repeat the one before, so the line ends there while its point count
    // stays fixed.
    if (spawn.y + p.y > cutoff)
      line->SetPosition(i, {p.x, p.y, 0});
    else
      line->SetPosition(i, line->GetPosition(i - 1));
  }
}

void ChallengeArcherBehaviour::TryOrQueueFireArrow() {
  if (CanFireArrow())
    FireArrow(false);
  else
    arrowShotQueued = true;
}

void ChallengeArcherBehaviour::FireArrow(bool accidentalArrow) {
  engine::GameObject* arrowObject = engine::Resources::Instantiate(kArrowPath, arrowHolder.get());
  if (arrowObject) {
    if (auto* arrow = arrowObject->GetComponent<ChallengeArrowBehaviour>()) {
      const Vec3 spawn = arrowSpawnPosition ? arrowSpawnPosition->transform().position() : transform().position();
      arrow->initialPosition = spawn + Vec3{0, 0, 0.1f};
      arrow->velocity = arrowVelocity * arrowPower;
      arrow->gravity = arrowGravity;
      // Weak shots are slow but keep a floor on damage: power 0.15 flies at 0.15 of the speed and
      // still deals 0.3.
      arrow->damage = std::max(arrowPower, arrowMinDamage);
      arrow->maxOffsetZ = engine::Random::RangeFloat(-arrowZOffset, arrowZOffset);
      arrowObject->transform().SetPosition(arrow->initialPosition);
    }
  }
  ++arrowsFired;
  // Listeners run before the reset, so they can still read this shot's power and hold time.
  onBowFired.Dispatch(accidentalArrow);
  arrowPower = 0;
  arrowHoldCounter = 0;
  normalizedAnimationTime = 0;
  arrowShotQueued = false;
  // Clearing the flag lets the next draw announce itself and play its sound once.
  arrowLoadSFXFlag = false;
  reloading = true;
  if (audioSource_) audioSource_->Stop();
}

}  // namespace castra
