#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace castra {

class CohortSoldier;

// One arrow or javelin: it flies along a fixed curve in a fixed time, decides by its tag
// and the other's what it may hit, sticks where it lands and deals its damage once: to
// the receiving box it hit, to the gate, or, for an archer's arrow that reaches the
// ground, to the soldier it was aimed at. Projectiles pass one another.
// It never hits twice, and it is gone when the battle ends.
class ArrowBehaviour : public engine::Component {
 public:
  float timeToDestroy = 3.0f;  // lifetime once stuck
  engine::Vec3 middlePosition, finalPosition;
  float arrowATK = 0;
  float timeMove = 0;
  bool isStucked = false;
  std::array<engine::Vec3, 3> lastPositionTrail{};  // trail samples, newest first
  float timeTrail = 0;
  float timeTrailFlag = 0.05f;
  engine::Ref<CohortSoldier> wallArcherTarget;  // none for a soldier's javelin
  engine::Ref<engine::BoxCollider> boxCollider;

  // Launches from where it stands: along the cubic curve (here, middle, middle, final) at
  // constant speed in `timeArrow` seconds.
  void SetTarget(engine::Vec3 middle, engine::Vec3 final, float timeArrow, float atk, CohortSoldier* target);
  bool flying() const { return flying_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  static constexpr int kSamples = 16;
  engine::Vec3 CurveAt(float t) const;
  void Stick(engine::GameObject* onto);
  // The end of the flight is the ground.
  void Land();

  bool flying_ = false;
  float elapsed_ = 0;
  engine::Vec3 start_;
  engine::Quat launchRotation_;
  bool rolls_ = false;
  std::array<float, kSamples + 1> arcLength_{};  // length of the curve up to each sample
};

}  // namespace castra
