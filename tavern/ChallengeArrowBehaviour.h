#pragma once
// One flying arrow of the mini-game: a ballistic flight advanced in physics steps, one ray
// per step from where it is to where it will be. It sticks in what it hits (and lives a
// little longer) or vanishes; it leaves a short trail while it flies.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "interface/SoundPool.h"

namespace engine {
class Collider;
class LineRenderer;
}  // namespace engine

namespace castra {

class ChallengeArrowBehaviour : public engine::Component {
 public:
  static constexpr const char* particleHitShieldPath = "Challenge/Particles/ShieldHitParticle";
  static constexpr const char* particleHitHeadPath = "Challenge/Particles/HeadHitParticle";
  static constexpr int trailPoints = 4;

  engine::Vec3 initialPosition{};
  engine::Vec2 velocity{};
  float gravity = 9.81f;
  float damage = 0;
  float maxOffsetZ = 0;
  float arrowFlyingTime = 0;
  float timeToDestroy = 2;
  float trailUpdateTime = 0.05f;
  float trailUpdateCounter = 0;
  int trailIndex = 0;
  int hitLayerMask = ~0;
  engine::Ref<engine::LineRenderer> trailLineRenderer;
  SoundPool sfxArrowFire, sfxHitWood, sfxHitFlesh, sfxHitSomething;

  bool isStucked() const { return _isStucked; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  // True when the arrow stopped (stuck or destroyed).
  bool Collide(engine::Collider* collider, engine::Vec3 point);
  void FaceAlong(engine::Vec2 d);
  bool _isStucked = false;
  std::array<engine::Vec3, trailPoints> trailPositions_{};
};

}  // namespace castra
