#pragma once
#include <string>
#include <vector>

#include "battle/CohortSoldierState.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class BoxCollider;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace castra {

class Cohort;
class GateController;

// One fighter of a cohort: foot soldier, rider, hero, siege engine or war elephant. It
// reads its side, kind and ranges from its cohort at every use, never from copies, and a
// fallen or fleeing soldier takes no further hits.
class CohortSoldier : public engine::Component {
 public:
  // Set by the cohort's configurator: the projectile it throws, by resource path.
  std::string javelinTemplate;
  int unitIndex = 0;
  float statsHP = 0;   // current health (health + defence at spawn)
  float statsATK = 0;
  float statsRATK = 0;
  float moveSpeed = 0;
  int javalinesAmount = 0;
  float precisionRadiusError = 0;
  float javalineReloadCounter = 0;
  CohortSoldierState state = CohortSoldierState::Idle;
  int statusEffect = kStatusNone;
  engine::Ref<Cohort> cohortParent;

  // Parts placed by the template.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> horseAnimator;
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::BoxCollider> bodyBox;
  engine::Ref<engine::CapsuleCollider> bodyCapsule;  // what boulders test
  engine::Ref<engine::BoxCollider> arrowReceiverColider;
  std::vector<engine::Ref<engine::BoxCollider>> extraArrowReceiverColider;
  engine::Ref<engine::GameObject> healthBar;

  // Animation sets chosen by the configurator.
  std::string soldierAnimationSet;
  std::string horseAnimationSet;

  bool IsAlive() const { return statsHP > 0; }
  // A hit: at least 1 health; ignored once fallen or fleeing.
  void Hitted(float damage, bool isMelee, engine::GameObject* meleeTarget);
  // Starts the health bar at full.
  void InitializeCohort();
  float lastHitDamage() const { return lastHitDamage_; }

 private:
  float lastHitDamage_ = 0;
};

}  // namespace castra
