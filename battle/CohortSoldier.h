#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/CohortSoldierState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class Collider;
class PhysicsSystem;
class Rigidbody;
}  // namespace engine

namespace castra {

class BattleSprite;
class Cohort;
class CohortSoldierRegistry;
class GateController;
class MainController;

// One fighter of a cohort: foot soldier, rider, hero, siege engine or war elephant. It
// re-decides every `Cohort::syncTime` through ten states (search, advance, melee on
// contact, gate attack, ranged retreat, obstacle probes, rolling, flight), strikes and
// throws when its animations say so, takes hits, bleeds, surrenders and dies.
// It reads its side, kind and ranges from its cohort at every use, never from copies.
// Dead and Flee are final: a gone soldier takes no hits, never acts again and pays its
// reward at most once. Between decisions it does no searching and casts no rays.
class CohortSoldier : public engine::Component {
 public:
  // --- Set by the configurator and the cohort -----------------------------------------
  std::string javelinTemplate;  // resource path of what it throws
  int unitIndex = 0;
  float statsHP = 0;  // current health (health + defence at spawn)
  float statsATK = 0;
  float statsRATK = 0;
  float moveSpeed = 0;
  int javalinesAmount = 0;
  float precisionRadiusError = 0;
  float javalineReloadCounter = 0;

  // --- Decision state -------------------------------------------------------------------
  // The target soldier: all three set or all three empty.
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> targetTransform;
  engine::Ref<CohortSoldier> targetScript;
  engine::Ref<GateController> gateScript;  // the gate being hit
  CohortSoldierState state = CohortSoldierState::Idle;
  CohortSoldierStatusEffect statusEffect = CohortSoldierStatusEffect::None;
  bool siegeAlreadyAdvancing = false;
  bool obstacleFront = false, obstacleLeft = false, obstacleRight = false;
  float checkSituationTimeCounter = 0;
  engine::Ref<Cohort> cohortParent;

  // --- Parts placed by the template -------------------------------------------------------
  engine::Ref<BattleSprite> soldierSprite, horseSprite;
  engine::Ref<engine::Animator> animator, horseAnimator;
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::BoxCollider> bodyBox;
  engine::Ref<engine::CapsuleCollider> bodyCapsule;  // what boulders test
  engine::Ref<engine::BoxCollider> arrowReceiverColider;
  std::vector<engine::Ref<engine::BoxCollider>> extraArrowReceiverColider;
  engine::Ref<engine::GameObject> rangedPositionTransform;  // the hand throws leave from
  engine::Ref<engine::GameObject> bleedEffect;
  // Horse looks, drawn together by one index (animation set, sprite id).
  std::vector<std::string> animatorHorseRandom, spriteHorseRandom;
  engine::Ref<engine::GameObject> transformMainHealth, transformHealth;  // bar holder, fill
  engine::Ref<BattleSprite> healthFill, rendererHealthBack;
  engine::Ref<MainController> mainController;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Vec3 facing{-1, 0, 0};

  // Animation sets chosen by the configurator.
  std::string soldierAnimationSet;
  std::string horseAnimationSet;

  // The tags that block an attacker's and a defender's probes.
  static const std::array<std::string_view, 2> attackHitTags;
  static const std::array<std::string_view, 2> defenceHitTags;

  // --- Decisions and movement (CohortSoldier.cpp) ----------------------------------------
  void CheckSituation();
  void SearchEnemies();
  void UpdateSituation(CohortSoldierState newState);
  void CheckObstacles(engine::Vec3 direction);
  void TryToMove(engine::Vec3 direction, bool& couldMove);
  void SetMeeleeAttack(engine::GameObject* target);
  void SetGateAttack(engine::GameObject* gate);
  void ClearObjective();
  void SetAnimatorTriggers(std::string_view soldierTrigger, std::string_view horseTrigger);
  void ResetAnimatorTriggers(std::string_view soldierTrigger, std::string_view horseTrigger);
  void SetAttackAnimation();
  void SetShootingAnimation();
  static bool CheckHitTag(const engine::GameObject* object, std::span<const std::string_view> tags);

  // --- Attacks, damage, death and rewards (CohortSoldierCombat.cpp) ------------------------
  // Raised by the attack animations (through CohortSoldierAnimationActions).
  void HitEnemyMeelee();
  void ShootJavaline();
  // The Ripper's sweep of every living enemy in reach and not behind the striker.
  void AttackEnemyGroup(float damage, float range, float dotRadius);
  // A hit: at least 1 health; ignored once fallen or fleeing.
  void Hitted(float damage, bool isMelee, engine::GameObject* meleeTarget);
  void TryFlee(float fleeChance);
  void TryBleed(float bleedChance);
  void StartBleedEffect();
  void Surrender();
  void CheckUnitDead();
  void KilledSoldier();
  void DestroyColliders();
  void TryToGiveReward();
  float CalculateKillReward() const;
  float CalculateKillExp() const;

  // --- Health bar (CohortSoldierCombat.cpp) -----------------------------------------------
  float healthPercentage() const;
  void RefreshHealthbar();
  void ShowDamage();
  void FinishedShowingDamage();
  void RotateDamageBar();
  // The bar's start, from the cohort's InitializeCohort.
  void InitializeCohort();

  // Whether the reward was asked for (it is asked for once, on Dead or Flee).
  bool rewardGiven() const { return rewardGiven_; }
  // Strikes and throws made so far (a fallen soldier makes none).
  int attacksMade() const { return attacksMade_; }
  // Whether this soldier stands on the player's side of the current world screen.
  bool IsPlayerSide() const;
  // The figure's tint as the hit flash and death leave it.
  engine::Color figureColor() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  void OnContactStart(engine::Collider* other);
  // The decision for the soldier's cohort after `dt` seconds, as the frame's update has both.
  void CheckSituation(Cohort& cohort, float dt);
  void SteerAndMove(engine::Vec3 direction);
  // A siege engine's or elephant's own walk, one physics step of it.
  void StepSiege(const Cohort* c);
  void Turn(float yaw);
  // The rotation about the vertical by `yaw` degrees; the few yaws soldiers and bars take
  // are each turned into a rotation once.
  static engine::Quat YawRotation(float yaw);
  // Whether any of the rays is blocked; they are cast in order up to the first that is.
  bool Probe(std::span<const engine::Ray> rays, bool attacker);
  bool Blocks(const engine::RaycastHit& nearest, bool attacker) const;
  engine::PhysicsSystem& physics();
  void UpdateStatusEffects(float dt);
  void UpdateFigureFx(float dt);
  void ApplyFigureColor(engine::Color c);
  void SetSoldierColor(engine::Color c);
  // Gate facts with safe answers when the gate or the flow controller is absent.
  bool GatePosition(engine::Vec3& at) const;
  float GateLife() const;

  // The world's soldier list, which lives as long as the world.
  CohortSoldierRegistry* registry_ = nullptr;
  engine::PhysicsSystem* physics_ = nullptr;  // the world's, found at the first probe
  bool rewardGiven_ = false;
  int attacksMade_ = 0;
  // The hit flash (white to red and back) and the bar's grow-and-hide, run by the soldier
  // itself: one hit costs no tween slot and no allocation.
  float flashTime_ = -1;  // seconds into the flash; below 0 when none runs
  float barFrom_ = 0, barTo_ = 0;
  float barTime_ = -1;    // seconds into the bar's change; below 0 when none runs
  float barHideIn_ = -1;  // seconds until the bar hides; below 0 when it stays
  bool grey_ = false;
  // The last soldier rotation the bar was turned for, and whether it was a half turn.
  engine::Quat barTurnFor_{};
  bool barHalfTurn_ = false;
  bool barTurnKnown_ = false;
};

}  // namespace castra
