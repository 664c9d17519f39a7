#pragma once
// One enemy (or target dummy) of the mini-game: walks left towards the barrier, takes arrow
// hits by body part (staggers, a shield that absorbs hits until it breaks), and counts as
// expired once, when killed or at the barrier, whichever comes first. After that nothing
// it suffers counts.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "interface/SoundPool.h"
#include "state/PlayerPrefsTypes.h"
#include "tavern/ChallengeEnemyData.h"
#include "tavern/ChallengeEnemyPart.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class GameObject;
}  // namespace engine

namespace castra {

class ChallengeGameManager;

class ChallengeEnemyBehaviour : public engine::Component {
 public:
  std::shared_ptr<const ChallengeEnemyData> enemyData = std::make_shared<ChallengeEnemyData>();
  Faction faction = Faction::Italian;
  ChallengeEnemyLevel enemyLevel = ChallengeEnemyLevel::Basic;
  float dificulty = 1;
  std::vector<engine::Ref<engine::Collider>> bodyColliders;
  engine::Ref<engine::BoxCollider> shieldCollider;
  engine::Ref<engine::GameObject> healthBar;
  engine::Vec3 healthBarInitialScale{1, 1, 1};
  engine::Ref<engine::Animator> animator, horseAnimator, shieldAnimator;
  float currentHealth = 0, shieldHealth = 0;
  bool moving = false;
  float stopCounter = 0, stopTime = 0;
  float normalStopTime = 0.4f, longStopTime = 0.8f;
  float deathCounter = 0, deathDestroyTime = 1;
  float deathDelay = 0.4f;
  SoundPool sfxDeath;
  std::string lastTriggerName;

  float maximumHealth() const { return enemyData->maxHealth * dificulty; }
  float shieldMaximum() const { return enemyData->shieldMaxHealth * dificulty; }
  bool alive() const { return currentHealth > 0; }
  bool hasShield() const { return shieldHealth > 0 || lastTriggerName == "ShieldBroken"; }
  float speed() const { return enemyData->speed * (hasShield() ? enemyData->shieldSpeedModifier : 1.0f); }
  bool CheckAdvancedUnit() const { return enemyLevel == ChallengeEnemyLevel::Advanced; }
  // Killed or arrived: it has counted towards the run's end.
  bool expired() const { return expired_; }
  bool staggered() const { return alive() && !moving; }

  void Hit(float damage, ChallengeEnemyPart bodyPart);
  void ShieldHit(float damage);
  void PlayDeathSound();
  // The barrier's contact: true when this enemy expires now (the first time).
  bool ReachBarrier();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void SetTrigger(const std::string& name);
  void ResetLastTrigger();
  void Stagger(float t, const std::string& trigger);
  void RefreshHasShield();
  void ShieldCheck(bool breakEffect);
  bool expired_ = false;
  engine::Ref<engine::AudioSource> audioSource_;
  engine::Ref<ChallengeGameManager> manager_;
};

}  // namespace castra
