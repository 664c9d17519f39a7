#pragma once
// The player's archer in the mini-game. One finger does everything: the touch's height
// sets the bow's angle, holding draws (the power bar fills), releasing shoots. Held at full
// draw too long, the aim and the bar shake and the arrow finally goes off by itself.
// Nothing moves while the game is frozen or after the run has ended.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTypedSignal.h"
#include "interface/SoundPool.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class LineRenderer;
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace castra {

class ChallengeGameManager;
class TimeController;

class ChallengeArcherBehaviour : public engine::Component {
 public:
  static constexpr const char* kArrowPath = "Challenge/ChallengeArrow";

  float minRotationZ = -40, maxRotationZ = 15;
  float angleOffset = 70;
  float arrowFireSpeed = 10;
  float arrowGravity = 9.81f;
  float arrowZOffset = 0.2f;
  float arrowPowerMultiplier = 1;
  float arrowMinPower = 0.1f;
  float arrowMinDamage = 0.3f;
  int trayectoryPoints = 10;
  float trayectoryTimeDelta = 0.1f;
  float powerBarShakeItensityMultiplier = 3;
  float arrowReloadMultiplier = 1;
  float inputSensibility = 1;
  float arrowHoldMinTime = 5, arrowHoldMaxTime = 8;
  float arrowHoldShakeIntensity = 4;
  SoundPool sfxBowFireStart, sfxBowReload;

  engine::Ref<engine::GameObject> arrowSpawnPosition;
  engine::Ref<engine::GameObject> arrowTrayectoryCutoff;
  engine::Ref<engine::GameObject> arrowHolder;
  engine::Ref<engine::GameObject> torsoObject;
  engine::Ref<engine::LineRenderer> trayectoryLineRenderer;
  engine::Ref<engine::ui::Image> arrowPowerImage;
  engine::Ref<engine::ui::RectTransform> powerBarTransform;
  engine::Ref<engine::Animator> archerTorsoAnimator;
  std::string archerReloadAnimation = "Reload";  // played by normalized time while reloading

  // Run state.
  float arrowPower = 0;
  engine::Vec2 arrowVelocity{};
  bool reloading = true;
  float normalizedAnimationTime = 0;
  bool arrowShotQueued = false;
  float arrowHoldCounter = 0;
  float arrowHoldNoiseOffset = 0;
  bool arrowLoadSFXFlag = false;
  bool tutorialPowerOff = false;
  int arrowsFired = 0;
  LanternSignal onBowStart;
  LanternTypedSignal<bool> onBowFired;

  float archerAngle() const { return _archerAngle; }
  void archerAngle(float v);
  float rotationMagnitude() const { return maxRotationZ - minRotationZ; }
  bool arrowNotched() const { return !reloading; }
  bool arrowFullPower() const { return arrowPower >= 1; }
  engine::Color previewColor() const;

  void TryOrQueueFireArrow();
  bool CanFireArrow() const { return arrowPower > 0 && !reloading; }
  void FireArrow(bool accidentalArrow);
  // The angle a screen position gives (before the shake).
  void AimFrom(engine::Vec2 screen);

  // Where an arrow launched with `velocity` is after `t` seconds, relative to its start.
  static engine::Vec2 FlightPosition(engine::Vec2 velocity, float gravity, float t);

  void Start() override;
  void Update() override;

 private:
  void Draw(bool touching, bool began, float dt);
  void UpdatePreview();
  float _archerAngle = 0;
  engine::Ref<engine::AudioSource> audioSource_;
  engine::Ref<TimeController> time_;
  engine::Ref<ChallengeGameManager> manager_;
};

}  // namespace castra
