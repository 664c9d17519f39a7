#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/PlayerPrefsTypes.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace castra {

class CohortSoldier;

// An archer on the wall, shooting at attackers in range; the same archer, marked as a
// siege archer, rides an attacking elephant and shoots at defenders. It alternates Idle
// (waiting out its rate of fire, searching every 0.5 s while it has no target) and Attack
// (from the decision to shoot until the shooting animation's event lets the arrow go).
// Its range is always recomputed from the configured one, so repeated updates agree.
class WallArcher : public engine::Component {
 public:
  enum class Action : int { Idle = 0, Attack = 1 };

  bool isSiegeArcher = false;
  bool isElephantTrio = false;
  Faction faction = Faction::Roman;
  int tier = 0;
  float archerATK = 0;
  float timeArrowPerMeter = 0.045f;
  float precisionRadiusError = 0.6f;
  float rateOfFire = 1.6f;
  float maxRange = 14.0f;
  // The target: all three set or all three empty.
  engine::Ref<engine::GameObject> targetObject, targetTransform;
  engine::Ref<CohortSoldier> targetScript;
  std::string arrowTemplate = "Projectiles/WallArrow";
  Action actualAction = Action::Idle;
  float rateOfFireCounter = 0;
  float timeToCheckSituationFlag = 0.5f;
  float timeToCheckSituationCounter = 0.5f;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::GameObject> rangedPositionTransform;  // the hand
  engine::Ref<engine::GameObject> spriteTransform;          // the figure
  std::vector<std::string> sfxShoot;
  engine::Ref<engine::AudioSource> audioSource;
  float probSound = 0.8f;

  void UpdateStats();
  void SetAction(Action action);
  void FindTarget();
  void GetNewTarget();
  void SpawnArrow();
  void PlaySoundShoot();
  int statUpdates() const { return statUpdates_; }
  // The range the template configured (what UpdateStats scales).
  float configuredRange() const { return configuredRange_; }
  // The damage one arrow carries.
  float ArrowDamage() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 Hand() const;
  void ClearTarget();

  float configuredRange_ = 14.0f;
  bool rangeTaken_ = false;
  int statUpdates_ = 0;
};

}  // namespace castra
