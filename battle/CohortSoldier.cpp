// The deciding and moving half of a soldier: creation, the periodic decision, the enemy
// search, state entries, obstacle probes, rolling and flight, and contacts.
#include "battle/CohortSoldier.h"

#include <cmath>

#include "battle/BattleLayers.h"
#include "battle/BattleSprite.h"
#include "battle/BattleTags.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldierRegistry.h"
#include "battle/GateController.h"
#include "battle/SoldierResources.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "game/MainController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;
using S = CohortSoldierState;

// What stops a soldier in the obstacle probes: comrades of its own side and the boundary walls.
// Enemies are left out on purpose of the search, so a soldier walks right up to them and the
// contact starts the fight.
const std::array<std::string_view, 2> CohortSoldier::attackHitTags{tags::kCohortAttack, tags::kWallBoundarie};
const std::array<std::string_view, 2> CohortSoldier::defenceHitTags{tags::kCohortDefence, tags::kWallBoundarie};

namespace {

constexpr std::string_view kRun = "Run";
constexpr std::string_view kDie = "Die";
constexpr std::string_view kIdle = "Idle";
constexpr std::string_view kAttack = "Attack";
constexpr std::string_view kAttackB = "AttackB";
constexpr std::string_view kJavaline = "Javaline";
constexpr std::string_view kRandomFrame = "RandomFrame";
constexpr std::string_view kTagAttack = tags::kCohortAttack;
constexpr std::string_view kTagDefence = tags::kCohortDefence;
constexpr std::string_view kTagGate = tags::kGate;

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
// A fleeing soldier counts as gone for its cohort once it runs past this x.
constexpr float kFleeGoneX = 60.0f;

// Turns a direction about the vertical axis; a positive angle turns +z towards +x.
Vec3 TurnAboutY(Vec3 d, float degrees) {
  // Example: {-1, 0, 0} turned by 90 gives {0, 0, 1}, and {0, 0, 1} turned by 90 gives {1, 0, 0}.
  // Height and length are kept.
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
}

}  // namespace

bool CohortSoldier::CheckHitTag(const GameObject* object, std::span<const std::string_view> tags) {
  if (!object) return false;
  const std::string& tag = object->tag();
  for (std::string_view t : tags)
    if (tag == t) return true;
  return false;
}

// The player's stance depends on the screen, so the same cohort stance can be the player's in an
// invasion and the enemy's elsewhere. Without a cohort the answer is false.
bool CohortSoldier::IsPlayerSide() const {
  const Cohort* c = cohortParent.get();
  if (!c) return false;
  const CohortStance player =
      IsInvasionScreen(MainController::worldScreen) ? CohortStance::Attacker : CohortStance::Defender;
  return c->stance == player;
}

// On false the output is left untouched, so callers must test the result before they read the
// position.
bool CohortSoldier::GatePosition(Vec3& at) const {
  const Cohort* c = cohortParent.get();
  const GameObject* g = c ? c->gateTransform() : nullptr;
  if (!g) return false;
  at = g->transform().position();
  return true;
}

float CohortSoldier::GateLife() const {
  // Without the flow controller nothing can bring the gate down.
  const MainController* m = mainController.get();
  return m ? m->gateLifeActual : 1.0f;
}

// --- Lifecycle --------------------------------------------------------------------------

void CohortSoldier::Awake() {
  layers::ConfigureBattleLayers(world());
  // The enemy search, the siege step and OnDestroy use this pointer without a null test, so it has
  // to be set here, before any of them can run.
  registry_ = &CohortSoldierRegistry::Of(world());
  registry_->Add(this);
  // The soldier's own parts; the first animator among the children is the soldier's, a
  // second one the horse's.
  audioSource = GetComponent<engine::AudioSource>();
  body = GetComponent<engine::Rigidbody>();
  bodyBox = GetComponent<engine::BoxCollider>();
  bodyCapsule = GetComponent<engine::CapsuleCollider>();
  std::vector<engine::Animator*> animators = gameObject()->GetComponentsInChildren<engine::Animator>(true);
  if (!animators.empty()) animator = animators[0];
  if (animators.size() > 1) horseAnimator = animators[1];
  if (engine::Animator* a = animator.get()) soldierSprite = a->GetComponent<BattleSprite>();
  if (engine::Animator* h = horseAnimator.get()) horseSprite = h->GetComponent<BattleSprite>();
  if (BattleSprite* sprite = soldierSprite.get()) {
    // 340 degrees is the same as -20, so the home screens show the figure tilted the opposite way
    // from the others. The horse copies the rotation to stay in line with its rider.
    const float yaw = IsHomeScreen(MainController::worldScreen) ? 340.0f : 20.0f;
    sprite->transform().SetLocalEulerAngles({0, yaw, 0});
    if (BattleSprite* horse = horseSprite.get()) horse->transform().SetLocalRotation(sprite->transform().localRotation());
  }
}

void CohortSoldier::Start() {
  // This comes before the first decision below, because GateLife reads the controller and reports
  // a standing gate while it is null.
  mainController = LanternInjector::the().InjectInstance<MainController>();
  Cohort* c = cohortParent.get();
  if (!c) return;
  // A rider of a mixed squad may wear one of several horse looks (drawn at the first frame,
  // once the squad's kind is known).
  if (c->type == CohortType::Mixed && c->subType == CohortSubType::Mounted && !animatorHorseRandom.empty()) {
    // The sprite list may be shorter than the animator list: an index past its end keeps the
    // present sprite, while the animation set is still changed.
    const int i = world().random().Range(0, static_cast<int>(animatorHorseRandom.size()));
    if (BattleSprite* h = horseSprite.get(); h && static_cast<size_t>(i) < spriteHorseRandom.size())
      h->sprite = spriteHorseRandom[static_cast<size_t>(i)];
    if (engine::Animator* h = horseAnimator.get()) h->SetController(animatorHorseRandom[static_cast<size_t>(i)]);
  }
  // Siege units take no part in the periodic decision; StepSiege moves them and contact with the
  // gate stops them.
  if (c->type == CohortType::Siege) return;
  CheckSituation();
  // One draw feeds both animators, so rider and horse get the same value.
  const float r = world().random().Value();
  if (engine::Animator* a = animator.get()) a->SetFloat(kRandomFrame, r);
  if (engine::Animator* h = horseAnimator.get()) h->SetFloat(kRandomFrame, r);
}

void CohortSoldier::OnDestroy() { registry_->MarkRemoved(); }

void CohortSoldier::Update() {
  const float dt = world().time().deltaTime;
  // A timer at 0 or above is running and a negative one is off. This and the status effects come
  // before the death test, so they go on for a dead soldier too.
  if (flashTime_ >= 0 || barTime_ >= 0 || barHideIn_ >= 0) UpdateFigureFx(dt);
  UpdateStatusEffects(dt);
  if (state == S::Dead) return;
  Cohort* c = cohortParent.get();
  if (!c) return;
  if (state == S::Flee) {
    // FixedUpdate does the running; this only reports the slot, and does so again in each frame
    // spent past the mark.
    if (transform().position().x >= kFleeGoneX) c->MarkSlotGone(unitIndex);
    return;
  }
  if (c->type == CohortType::Siege) return;
  // For a Vesta cohort time runs faster here: with a multiplier of 1.5, a frame of 0.02 takes 0.03
  // off the counter. It stops at 0, which the decision reads as ready to throw.
  float reload = dt;
  if (c->perk == HeroeType::Vesta) reload *= ConfigPrefsController::heroeVestaAttackspeedMultiplier;
  javalineReloadCounter = std::max(javalineReloadCounter - reload, 0.0f);
  const WorldScreen screen = MainController::worldScreen;
  // On the Attack and Defend screens the periodic decision is left out, while the reload above
  // still counts down.
  if (screen != WorldScreen::Attack && screen != WorldScreen::Defend) CheckSituation(*c, dt);
  // Switched off when a target fell: on again, it reports what already touches it anew.
  if (engine::BoxCollider* box = bodyBox.get(); box && !box->enabled()) box->SetEnabled(true);
}

// --- The decision -----------------------------------------------------------------------

void CohortSoldier::CheckSituation() {
  if (Cohort* c = cohortParent.get()) CheckSituation(*c, world().time().deltaTime);
}

// Decides what a soldier does next. Gate attack, death and flight are left alone, and a fight or a
// throw only ends here when its target is lost. In the other states a timer spaces out the enemy
// search, and the result picks the next state: first by the target, or, without one, by side and
// kind.
void CohortSoldier::CheckSituation(Cohort& cohort, float dt) {
  Cohort* const c = &cohort;
  if (state == S::AttackingGate && c->type != CohortType::Siege && GateLife() <= 0) {
    // The gate fell: free to walk on, decided below without entering Idle.
    if (engine::Rigidbody* b = body.get()) b->SetIsKinematic(false);
    state = S::Idle;
  }
  // ShootingGate is not held here and falls to the default, so a soldier shooting at the gate
  // looks for enemies again at each decision.
  switch (state) {
    case S::AttackingGate:
    case S::Dead:
    case S::Flee:
      return;
    case S::Fighting:
    case S::Shooting: {
      CohortSoldier* target = targetScript.get();
      // The target's object may have been destroyed, in which case there is nothing left to
      // compare and the soldier goes back to Idle.
      if (!target) {
        UpdateSituation(S::Idle);
      } else if (IsGone(target->state)) {
        if (c->type != CohortType::Siege)
          if (engine::BoxCollider* box = bodyBox.get()) box->SetEnabled(false);
        UpdateSituation(S::Idle);
      } else if (c->type == CohortType::Mixed && state == S::Fighting &&
                 Vec3::Distance(transform().position(), target->transform().position()) > 2.0f) {
        UpdateSituation(S::Idle);
      }
      return;
    }
    default:
      break;
  }

  // The counter restarts at 0 and drops what ran over: with a sync time of 0.5 and frames of 0.2,
  // a decision falls every 0.6. It stands still during a fight, because the switch returns first.
  checkSituationTimeCounter += dt;
  if (checkSituationTimeCounter < c->syncTime()) return;
  checkSituationTimeCounter = 0;
  // The search must come first, as everything below relies on the target it sets or clears.
  SearchEnemies();

  const Vec3 me = transform().position();
  Vec3 gate;
  const bool hasGate = GatePosition(gate);
  const bool attacker = c->stance == CohortStance::Attacker;
  if (GameObject* target = targetTransform.get()) {
    const float d = Vec3::Distance(me, target->transform().position());
    const GameObject* start = c->warfareStartTransform();
    // Without the start marker the soldier counts as far from it.
    const float d0 = start ? Vec3::Distance(me, start->transform().position()) : 1e30f;
    // An archer backs away from an enemy that is too close, but only so far. With the gate at x 10
    // a defender stops giving way at x 17; with the end marker at x 50 an attacker stops at x 57,
    // and it must also be more than 10 from the start marker.
    if (c->type == CohortType::Ranged && d < c->safeDistance) {
      const GameObject* end = c->warfareTransform();
      const bool backLine = attacker ? (end && me.x >= end->transform().position().x + 7.0f)
                                     : (hasGate && me.x <= gate.x + 7.0f);
      if (!backLine && (!attacker || d0 > 10.0f)) {
        UpdateSituation(S::Retreating);
        return;
      }
    }
    if (d > c->javalineRange) {
      UpdateSituation(S::Predating);
    } else if (c->type == CohortType::Ranged || (c->type == CohortType::Mixed && javalinesAmount >= 1)) {
      // While the reload still runs no state is entered, and the soldier goes on with what it was
      // doing.
      if (javalineReloadCounter <= 0) UpdateSituation(S::Shooting);
    } else {
      // A mixed soldier without javelins closes in even when the enemy is within range; the
      // contact then starts the melee.
      UpdateSituation(S::Predating);
    }
    return;
  }

  if (!(statsHP > 0)) return;
  if (!attacker) {
    const GameObject* end = c->warfareTransform();
    if (!end) return;
    const float endX = end->transform().position().x;
    // Defenders hold a band before the end marker. With the marker at x 50 they advance below 42,
    // fall back above 49 and stand still from 42 to 49, which keeps them from swinging to and fro
    // around a single point.
    if (me.x < endX - 8.0f)
      UpdateSituation(S::Advancing);
    else if (me.x > endX - 1.0f)
      UpdateSituation(S::Retreating);
    else
      UpdateSituation(S::Idle);
  } else if (c->type != CohortType::Ranged) {
    UpdateSituation(S::Advancing);
  } else if (hasGate && Vec3::Distance(me, gate) <= c->javalineRange) {
    // Only ranged attackers stop to shoot at the gate. Mixed ones keep advancing until they touch
    // it, and SetGateAttack takes over from there.
    if (javalineReloadCounter <= 0) UpdateSituation(S::ShootingGate);
  } else {
    UpdateSituation(S::Advancing);
  }
}

// Picks the nearest living enemy within findTargetDistance by walking through the standing
// soldiers with the other side's tag. The old target is replaced or cleared on every call with a
// cohort, so it never outlives a search that finds nobody.
void CohortSoldier::SearchEnemies() {
  Cohort* c = cohortParent.get();
  if (!c) return;
  const Vec3 me = transform().position();
  const bool attacker = c->stance == CohortStance::Attacker;
  const GameObject* start = c->warfareStartTransform();
  // The 0 is never compared with anything: each use of startX first checks that the marker exists.
  const float startX = start ? start->transform().position().x : 0.0f;
  Vec3 gate;
  // A defender still inside the city, or an attacker not yet on the field, looks for nobody.
  if ((!attacker && c->type == CohortType::Mixed && GatePosition(gate) && me.x < gate.x) ||
      (attacker && start && me.x > startX)) {
    ClearObjective();
    return;
  }
  const std::string_view wanted = attacker ? kTagDefence : kTagAttack;
  const float reach = c->findTargetDistance;
  CohortSoldier* best = nullptr;
  float bestDistance = 0;
  // The object's tests first: most candidates are out of reach, and their soldier is then
  // never read.
  for (const CohortSoldierRegistry::Standing& e : registry_->StandingTagged(wanted)) {
    const GameObject* go = e.object;
    if (go->destroying() || !go->activeInHierarchy()) continue;
    const Vec3 p = go->transform().position();
    // Soldiers beyond the start marker cannot be chosen by either side: with the marker at x 40,
    // one at x 41 is passed over.
    if (start && p.x > startX) continue;
    // With a reach of 10 and distances 12, 7, 5 and 5 in turn, the first is out of reach, the
    // second is taken, the third replaces it and the fourth does not.
    const float d = Vec3::Distance(me, p);
    // The first of equal distances stays.
    if (!(d <= reach && (!best || d < bestDistance))) continue;
    CohortSoldier* s = e.soldier;
    if (s->destroying() || IsGone(s->state)) continue;
    best = s;
    bestDistance = d;
  }
  if (!best) {
    ClearObjective();
    return;
  }
  // The three references are set and cleared together: movement and turning read the transform,
  // the fight checks read the script.
  targetObject = best->gameObject();
  targetTransform = best->gameObject();
  targetScript = best;
}

void CohortSoldier::ClearObjective() {
  targetObject = nullptr;
  targetTransform = nullptr;
  targetScript = nullptr;
}

// --- Entering a state -------------------------------------------------------------------

engine::Quat CohortSoldier::YawRotation(float yaw) {
  struct Known {
    float yaw;
    engine::Quat rotation;
  };
  // One table serves all soldiers. It keeps the first eight different yaws for good and a further
  // one is worked out on each call; the turns made here use only 0 and 180.
  static std::array<Known, 8> known;
  static size_t count = 0;
  for (size_t i = 0; i < count; ++i)
    if (engine::SameBits(known[i].yaw, yaw)) return known[i].rotation;
  const engine::Quat q = engine::Quat::Euler(0, yaw, 0);
  if (count < known.size()) known[count++] = {yaw, q};
  return q;
}

void CohortSoldier::Turn(float yaw) { transform().SetRotation(YawRotation(yaw)); }

// Enters a state: clears old animator triggers, turns the soldier, stores the state and then
// starts its movement and animation. Entering the present state again is not skipped, and the
// decision relies on that: each repeated Advancing or Predating steers anew towards where the goal
// is now. Set the target before the call, because turning and steering read it.
void CohortSoldier::UpdateSituation(CohortSoldierState newState) {
  Cohort* c = cohortParent.get();
  if (!c) {
    state = newState;
    return;
  }
  // The soldier's and a rider's horse's animators are looked up once for all the resets.
  engine::Animator* const figure = animator.get();
  engine::Animator* const horse = c->isMounted ? horseAnimator.get() : nullptr;
  // Triggers still waiting from an earlier state are dropped first, so that they cannot start an
  // old animation after the new one.
  for (std::string_view t : {kRun, kDie, kIdle}) {
    if (figure) figure->ResetTrigger(t);
    if (horse) horse->ResetTrigger(t);
  }
  if (figure) {
    if (c->type != CohortType::Ranged) {
      figure->ResetTrigger(kAttack);
      if (c->type != CohortType::Siege) figure->ResetTrigger(kAttackB);
    }
    if (!c->isMounted && c->type != CohortType::Siege) figure->ResetTrigger(kJavaline);
  }

  const Vec3 me = transform().position();
  const GameObject* target = targetTransform.get();
  const bool attacker = c->stance == CohortStance::Attacker;
  // Yaw 0 looks towards +x and 180 towards -x, while facing holds the opposite of the look. At
  // equal x neither branch runs and the last direction stays.
  if (target) {
    const float tx = target->transform().position().x;
    if (tx > me.x) {
      Turn(0);
      facing = {-1, 0, 0};
    } else if (tx < me.x) {
      Turn(180);
      facing = {1, 0, 0};
    }
  } else if (attacker) {
    Turn(180);
    facing = {1, 0, 0};
  } else {
    Turn(0);
    facing = {-1, 0, 0};
  }
  RotateDamageBar();

  state = newState;
  // This undoes the faster Vesta attack speed. It must stand before the switch, where the attack
  // and shooting states set that speed again.
  if (engine::Animator* a = animator.get()) a->SetSpeed(1);

  switch (newState) {
    case S::Idle:
      // A fight leaves the body kinematic, so it is made movable again before its velocity is
      // cleared.
      if (engine::Rigidbody* b = body.get()) {
        b->SetIsKinematic(false);
        b->SetVelocity({});
      }
      SetAnimatorTriggers(kIdle, {});
      break;
    case S::Advancing: {
      // Attackers head for the gate while it stands and straight along -x once it has fallen or
      // has no position. Defenders head for the end marker, or along -x without one.
      Vec3 dir{-1, 0, 0};
      Vec3 gate;
      if (attacker) {
        if (GateLife() > 0 && GatePosition(gate)) dir = gate - me;
      } else if (const GameObject* end = c->warfareTransform()) {
        dir = end->transform().position() - me;
      }
      SteerAndMove(dir);
      break;
    }
    case S::Fighting:
    case S::AttackingGate:
      SetAttackAnimation();
      break;
    case S::Shooting:
    case S::ShootingGate:
      SetShootingAnimation();
      break;
    case S::Dead:
      SetAnimatorTriggers(kDie, {});
      if (engine::Rigidbody* b = body.get()) b->SetVelocity({});
      break;
    case S::Retreating: {
      SetAnimatorTriggers(kRun, {});
      // The soldier was turned towards its target above; here it turns its back to run. The facing
      // field is not changed and still points away from the target.
      if (target) {
        const float tx = target->transform().position().x;
        if (tx > me.x)
          Turn(180);
        else if (tx < me.x)
          Turn(0);
      } else {
        Turn(attacker ? 0.0f : 180.0f);
      }
      RotateDamageBar();
      Vec3 dir{1, 0, 0};
      Vec3 gate;
      // Attackers fall back along +x, defenders towards the gate, or along -x without one. No
      // obstacle probes are made on a retreat.
      if (!attacker) dir = GatePosition(gate) ? (gate - me).Normalized() : Vec3{-1, 0, 0};
      if (engine::Rigidbody* b = body.get()) b->SetVelocity(dir * moveSpeed);
      break;
    }
    case S::Predating:
      // Without a target the negated facing gives the direction of the look, so the soldier walks
      // straight ahead.
      SteerAndMove(target ? target->transform().position() - me : facing * -1.0f);
      break;
    case S::Flee: {
      SetAnimatorTriggers(kRun, {});
      // No velocity is set here: FixedUpdate moves a fleeing soldier towards +x, which is where
      // yaw 0 makes it look.
      Turn(0);
      RotateDamageBar();
      if (GameObject* fx = engine::Resources::Instantiate(resources::kParticlesSurrender, gameObject())) {
        fx->transform().SetPosition(me + Vec3{0, 0.5f, 0});
        fx->transform().SetRotation(engine::Quat::Euler(-90, 0, 0));
      }
      break;
    }
  }
}

// An empty horse trigger stands for the soldier's own, so rider and horse run or idle together.
// The horse is left alone unless the cohort is mounted.
void CohortSoldier::SetAnimatorTriggers(std::string_view soldierTrigger, std::string_view horseTrigger) {
  if (engine::Animator* a = animator.get()) a->SetTrigger(soldierTrigger);
  const Cohort* c = cohortParent.get();
  if (c && c->isMounted)
    if (engine::Animator* h = horseAnimator.get()) h->SetTrigger(horseTrigger.empty() ? soldierTrigger : horseTrigger);
}

void CohortSoldier::ResetAnimatorTriggers(std::string_view soldierTrigger, std::string_view horseTrigger) {
  if (engine::Animator* a = animator.get()) a->ResetTrigger(soldierTrigger);
  const Cohort* c = cohortParent.get();
  if (c && c->isMounted)
    if (engine::Animator* h = horseAnimator.get()) h->ResetTrigger(horseTrigger.empty() ? soldierTrigger : horseTrigger);
}

void CohortSoldier::SetAttackAnimation() {
  const Cohort* c = cohortParent.get();
  if (!c) return;
  if (c->perk == HeroeType::Vesta)
    if (engine::Animator* a = animator.get()) a->SetSpeed(ConfigPrefsController::heroeVestaAttackspeedMultiplier);
  // A kinematic body is not pushed by others, so the fighter holds its place. Idle, or the fall of
  // the gate, makes it movable again.
  if (engine::Rigidbody* b = body.get()) b->SetIsKinematic(true);
  // Mixed soldiers choose between two attacks with equal chance, since the draw gives 0 or 1. For
  // other kinds the test stops early and nothing is drawn.
  const bool second = c->type == CohortType::Mixed && world().random().Range(0, 2) == 1;
  // The horse stands idle while its rider strikes.
  SetAnimatorTriggers(second ? kAttackB : kAttack, kIdle);
}

void CohortSoldier::SetShootingAnimation() {
  const Cohort* c = cohortParent.get();
  if (!c) return;
  if (c->perk == HeroeType::Vesta)
    if (engine::Animator* a = animator.get()) a->SetSpeed(ConfigPrefsController::heroeVestaAttackspeedMultiplier);
  SetAnimatorTriggers(kJavaline, kIdle);
}

// The target is stored before the state is entered, so that UpdateSituation turns towards it. If
// the object has no CohortSoldier, the script stays null and the next decision ends the fight.
void CohortSoldier::SetMeeleeAttack(GameObject* target) {
  gateScript = nullptr;
  targetObject = target;
  targetTransform = target;
  targetScript = target ? target->GetComponent<CohortSoldier>() : nullptr;
  UpdateSituation(S::Fighting);
}

// The state is entered before the objective is cleared, so the turn is still made towards the last
// enemy if there was one. The gate is taken from the touched object first and from the cohort if
// that has none.
void CohortSoldier::SetGateAttack(GameObject* gate) {
  UpdateSituation(S::AttackingGate);
  ClearObjective();
  GateController* g = gate ? gate->GetComponent<GateController>() : nullptr;
  if (!g)
    if (Cohort* c = cohortParent.get()) g = c->gate();
  gateScript = g;
}

// --- Steering ---------------------------------------------------------------------------

void CohortSoldier::SteerAndMove(Vec3 direction) {
  // TryToMove reads the flags set here, so the probes must run first. A blocked soldier shows the
  // idle animation but keeps its state, and so tries again at the next decision.
  CheckObstacles(direction);
  bool moved = false;
  TryToMove(direction, moved);
  SetAnimatorTriggers(moved ? kRun : kIdle, {});
}

engine::PhysicsSystem& CohortSoldier::physics() {
  if (!physics_) physics_ = &world().System<engine::PhysicsSystem>();
  return *physics_;
}

bool CohortSoldier::Blocks(const engine::RaycastHit& nearest, bool attacker) const {
  const GameObject* hit = nearest.gameObject();
  // Only the nearest hit counts: if that is the soldier itself or something with another tag, the
  // ray is free, whatever stands behind it.
  if (!hit || hit == gameObject()) return false;
  return CheckHitTag(hit, attacker ? std::span<const std::string_view>(attackHitTags)
                                   : std::span<const std::string_view>(defenceHitTags));
}

bool CohortSoldier::Probe(std::span<const engine::Ray> rays, bool attacker) {
  // Solid bodies only: the receiving boxes and the gate's opening are triggers. Only the
  // nearest hit of each ray matters, and the rays after the first that is blocked are
  // never cast.
  engine::RaycastHit hit;
  // The result is the index of the first blocked ray, with a negative number for none, hence the
  // comparison with 0.
  return physics().RaycastFirst(
             rays, hit, [&](const engine::RaycastHit& nearest) { return Blocks(nearest, attacker); },
             ConfigPrefsController::unitStats_General_ObstacleCastDistance, engine::LayerMask::kDefaultRaycastLayers,
             engine::QueryTriggerInteraction::Ignore) >= 0;
}

void CohortSoldier::CheckObstacles(Vec3 direction) {
  obstacleFront = obstacleLeft = obstacleRight = false;
  const Cohort* c = cohortParent.get();
  const bool attacker = c && c->stance == CohortStance::Attacker;
  const Vec3 d = direction.Normalized();
  const Vec3 centre = transform().position() + Vec3{0, 0.5f, 0};
  // Three parallel rays cover the soldier's width: heading along -x, side is {0, 0, 0.2}, so they
  // start at z -0.2, 0 and 0.2 from the centre, half a unit above the soldier's position.
  const Vec3 side = TurnAboutY(d, 90).Normalized() * 0.2f;
  using engine::Ray;
  const Ray ahead[] = {Ray(centre, d), Ray(centre + side, d), Ray(centre - side, d)};
  obstacleFront = Probe(ahead, attacker);
  // With a free front the side flags stay false without being probed, and TryToMove does not read
  // them then.
  if (!obstacleFront) return;
  // Each side is blocked when either of its probes is: the 35-degree one goes first, as
  // the one nearer the blocked front is the more often blocked, which spares the second ray.
  const Ray left[] = {Ray(centre, TurnAboutY(d, 35)), Ray(centre, TurnAboutY(d, 70))};
  const Ray right[] = {Ray(centre, TurnAboutY(d, -35)), Ray(centre, TurnAboutY(d, -70))};
  obstacleLeft = Probe(left, attacker);
  obstacleRight = Probe(right, attacker);
}

void CohortSoldier::TryToMove(Vec3 direction, bool& couldMove) {
  engine::Rigidbody* b = body.get();
  // The old velocity goes first, so a soldier blocked on all sides stands still instead of
  // drifting on.
  if (b) b->SetVelocity({});
  couldMove = false;
  Vec3 d = direction;
  if (obstacleFront) {
    if (obstacleLeft && obstacleRight) return;
    // Left is the positive angle, so a blocked left turns the way to -70 and otherwise 70 is
    // taken. Heading along -x with the left free gives about {-0.34, 0, 0.94}, mostly a sidestep
    // with a little headway.
    d = TurnAboutY(d, obstacleLeft ? -70.0f : 70.0f);
  }
  if (b) b->SetVelocity(d.Normalized() * moveSpeed);
  couldMove = true;
}

// --- Physics steps and contacts ---------------------------------------------------------

void CohortSoldier::FixedUpdate() {
  if (state == S::Dead) return;
  if (state == S::Flee) {
    // At a speed of 1.5 and a step of 0.02 this is 0.03 towards +x per step, until Update sees the
    // soldier pass kFleeGoneX.
    transform().Translate({moveSpeed * world().time().fixedDeltaTime, 0, 0});
    return;
  }
  const Cohort* c = cohortParent.get();
  // Only siege units are moved step by step here; the other kinds move by the velocity set when
  // they entered their state. At the gate a siege unit stops for good.
  if (!c || c->type != CohortType::Siege || state == S::AttackingGate) return;
  StepSiege(c);
}

void CohortSoldier::StepSiege(const Cohort* c) {
  const float step = world().time().fixedDeltaTime;
  if (!IsBattleRunning(MainController::worldScreen)) return;
  if (c->isElephant()) {
    // Waits while another living elephant is less than 5 further along.
    const float mine = transform().localPosition().x;
    bool wait = false;
    for (const auto& ref : registry_->soldiers()) {
      const CohortSoldier* other = ref.get();
      if (!other || other == this || other->destroying() || !(other->statsHP > 0)) continue;
      const Cohort* oc = other->cohortParent.get();
      if (!oc || !oc->isElephant() || other->gameObject()->tag() != kTagAttack) continue;
      const float theirs = other->transform().localPosition().x;
      if (mine < theirs && mine > theirs - 5.0f) {
        wait = true;
        break;
      }
    }
    if (wait) {
      // The flag lets the idle trigger fire once when the wait begins, not in every step of it.
      if (siegeAlreadyAdvancing) {
        siegeAlreadyAdvancing = false;
        SetAnimatorTriggers(kIdle, {});
      }
      return;
    }
  }
  // Starting, or starting again after a wait, uses up one step for the run trigger; the movement
  // begins with the next.
  if (!siegeAlreadyAdvancing) {
    siegeAlreadyAdvancing = true;
    SetAnimatorTriggers(kRun, {});
    return;
  }
  engine::Rigidbody* b = body.get();
  if (!b) return;
  const Vec3 p = b->position();
  // Steers back towards the middle lane at half a unit per second once z is beyond 0.75 either
  // way. At z -2 the factor is -1, and subtracting it raises z by 0.01 in a step of 0.02.
  const float a = p.z < -0.75f ? -1.0f : (p.z > 0.75f ? 1.0f : 0.0f);
  b->MovePosition(p - Vec3{c->moveSpeed * step, 0, a * step * 0.5f});
}

void CohortSoldier::OnCollisionEnter(const engine::Collision& collision) { OnContactStart(collision.collider); }

void CohortSoldier::OnTriggerEnter(engine::Collider* other) { OnContactStart(other); }

// Solid contacts and triggers both end here. A mixed soldier turns on any enemy it touches, even
// while it attacks the gate or fights another, whereas the gate only counts if it is not being
// attacked already. Siege units react to the gate alone and ranged ones to nothing.
void CohortSoldier::OnContactStart(engine::Collider* other) {
  if (IsGone(state) || !other) return;
  Cohort* c = cohortParent.get();
  if (!c) return;
  GameObject* o = other->gameObject();
  const std::string& tag = o->tag();
  const bool attacker = c->stance == CohortStance::Attacker;
  switch (c->type) {
    case CohortType::Mixed:
      if ((tag == kTagAttack && !attacker) || (tag == kTagDefence && attacker)) {
        SetMeeleeAttack(o);
      } else if (attacker && state != S::AttackingGate && tag == kTagGate) {
        SetGateAttack(o);
      }
      return;
    case CohortType::Siege:
      if (tag == kTagGate && state != S::AttackingGate) SetGateAttack(o);
      return;
    case CohortType::Ranged:
      return;
  }
}

// Catches what the first contact cannot: an attacker that was drawn into a fight while touching
// the gate gets no new enter event afterwards, so the lasting contact sends it back to the gate.
void CohortSoldier::OnTriggerStay(engine::Collider* other) {
  if (!other) return;
  GameObject* o = other->gameObject();
  if (o->tag() != kTagGate) return;
  const Cohort* c = cohortParent.get();
  if (!c || c->type != CohortType::Mixed || c->stance != CohortStance::Attacker) return;
  if (state == S::Fighting || state == S::AttackingGate || IsGone(state)) return;
  Vec3 gate;
  // With the gate at x 10, a soldier at x 12.5 is still too far out and walks on, while one at x
  // 11.8 begins the attack. Without a gate position the distance is not tested.
  if (GatePosition(gate) && transform().position().x > gate.x + 2.0f) return;
  SetGateAttack(o);
}

}  // namespace castra
