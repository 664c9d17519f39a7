/*
 * Runs one archer as a two-state loop driven by Update and by an animation event. In Idle the
 * cooldown runs down while a soldier is searched for or kept; once it is over and the soldier is
 * in range, SetAction starts the shooting animation. That animation's event leads to SpawnArrow,
 * which launches the arrow and returns to Idle, restarting the cooldown. UpdateStats, first called
 * from Start, supplies the attack and range that targeting and damage read.
 */
#include "battle/WallArcher.h"

#include "battle/ArrowBehaviour.h"
#include "battle/BattleSound.h"
#include "battle/BattleTags.h"
#include "battle/CardPowers.h"
#include "battle/CohortSoldier.h"
#include "battle/LookAngles.h"
#include "battle/NearestSoldier.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/MainController.h"
#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

void WallArcher::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  actualAction = Action::Idle;
  timeToCheckSituationCounter = timeToCheckSituationFlag;
}

void WallArcher::Start() {
  // The template's parts are in place by now.
  if (GameObject* figure = spriteTransform.get()) {
    const Vec3 e = figure->transform().localEulerAngles();
    const WorldScreen screen = MainController::worldScreen;
    if (screen == WorldScreen::Upgrade) figure->transform().SetLocalEulerAngles({e.x, 340, e.z});
    if (screen == WorldScreen::Attack || screen == WorldScreen::Defend)
      figure->transform().SetLocalEulerAngles({e.x, 20, e.z});
  }
  if (engine::Animator* a = myAnimator.get()) a->SetFloat("RandomFrame", world().random().Value());
  timeToCheckSituationCounter = timeToCheckSituationFlag;
  UpdateStats();
}

// Falls back to the archer's own position when no hand is set, so range checks and arrows still
// have an origin.
Vec3 WallArcher::Hand() const {
  if (GameObject* h = rangedPositionTransform.get()) return h->transform().position();
  return transform().position();
}

void WallArcher::UpdateStats() {
  ++statUpdates_;
  // The first call saves the configured range and later calls scale that copy. With 14 configured,
  // 0.1 per level and level 2, each call on a home screen gives 16.8; scaling maxRange itself
  // would give 20.16 the second time.
  if (!rangeTaken_) {
    configuredRange_ = maxRange;
    rangeTaken_ = true;
  }
  using C = ConfigPrefsController;
  using P = PlayerPrefsController;
  const WorldScreen screen = MainController::worldScreen;
  // This branch sets only the attack, so a siege archer keeps maxRange as configured.
  if (isSiegeArcher) {
    archerATK = C::GetUnitsBarbarianAttack(CohortType::Siege, CohortSubType::Javaline, P::playerWave(),
                                           isElephantTrio ? 3 : 1);
  } else if (IsHomeScreen(screen)) {
    archerATK = C::unitStats_Roman_Archer_AttackBase + C::unitStats_Roman_Archer_AttackPerLevel * static_cast<float>(P::ArchersLvl);
    maxRange = configuredRange_ * (1 + C::generalBaseArchersRangePerLevel * static_cast<float>(P::GeneralTechBase_ArchersRange));
  } else {
    archerATK = C::unitStats_Roman_Archer_AttackBase +
                C::unitStats_Roman_Archer_AttackPerLevel * static_cast<float>(EnemyPrefsController::ArchersLvl);
    maxRange = configuredRange_;
  }
  // Multiplies the attack chosen above: 20 with 0.05 per level at level 4 becomes 24.
  if (faction == Faction::Roman)
    archerATK += archerATK * C::generalBaseArchersDamagePerLevel * static_cast<float>(P::GeneralTechBase_ArchersDamage);
}

void WallArcher::SetAction(Action action) {
  actualAction = action;
  engine::Animator* a = myAnimator.get();
  if (action == Action::Idle) {
    // Each return to Idle restarts the full wait, also when it follows a lost target.
    rateOfFireCounter = rateOfFire;
    if (a) a->SetTrigger("Idle");
    return;
  }
  if (a) a->SetTrigger("Attack");
  if (isSiegeArcher) {
    const GameObject* t = targetTransform.get();
    const float y = t && t->transform().position().x > Hand().x ? 180.0f : 0.0f;
    transform().SetLocalEulerAngles({y, 90, 270});
  }
}

void WallArcher::ClearTarget() {
  targetObject = nullptr;
  targetTransform = nullptr;
  targetScript = nullptr;
}

void WallArcher::FindTarget() {
  CohortSoldier* s =
      NearestSoldier(world(), isSiegeArcher ? tags::kCohortDefence : tags::kCohortAttack, Hand(), maxRange);
  if (!s) return;  // the previous target stays
  targetObject = s->gameObject();
  targetTransform = s->gameObject();
  targetScript = s;
}

void WallArcher::GetNewTarget() {
  // The old target is cleared first because FindTarget leaves it in place when nobody is in range.
  ClearTarget();
  SetAction(Action::Idle);
  FindTarget();
}

void WallArcher::Update() {
  const float dt = world().time().deltaTime;
  if (actualAction == Action::Attack) {
    // SpawnArrow normally ends this state; this covers a target that vanishes before the arrow is
    // let go.
    if (!targetObject || !targetScript) SetAction(Action::Idle);
    return;
  }
  rateOfFireCounter -= dt;
  if (targetObject && targetScript) {
    if (rateOfFireCounter > 0) return;
    CohortSoldier* s = targetScript.get();
    // Checked again when the cooldown ends, since the soldier may have gone or left the range
    // while the archer waited.
    if (!IsGone(s->state) && Vec3::Distance(s->transform().position(), Hand()) <= maxRange)
      SetAction(Action::Attack);
    else
      GetNewTarget();
    return;
  }
  // The cooldown above also runs without a target, so a soldier found here may be shot at on the
  // next frame.
  timeToCheckSituationCounter -= dt;
  if (timeToCheckSituationCounter <= 0) {
    timeToCheckSituationCounter = timeToCheckSituationFlag;
    FindTarget();
  }
}

float WallArcher::ArrowDamage() const {
  if (faction != Faction::Roman) return archerATK;
  float l = archerATK;
  // The upgrade adds a share of the base attack, then the card multiplies the sum: 20 attack, 0.5
  // extra and a card factor of 2 give (20 + 10) * 2 = 60.
  if (UpgradesController::isExtraDamageActive) l += archerATK * UpgradesController::extraDamageAmount;
  return l * CardPowers::Power_Defence_DamageArcher;
}

void WallArcher::SpawnArrow() {
  const Vec3 s = Hand() + Vec3{0.07f, 0.02f, 0};
  GameObject* target = targetTransform.get();
  CohortSoldier* soldier = targetScript.get();
  if (!target || !soldier) {
    SetAction(Action::Idle);
    return;
  }
  engine::Random& rng = world().random();
  const Vec3 targetAt = target->transform().position();
  Vec3 a = targetAt;
  if (soldier->state == CohortSoldierState::Advancing || soldier->state == CohortSoldierState::Predating)
    a += Vec3{-1, 0, 0};
  const float u = rng.Range(-precisionRadiusError, precisionRadiusError);
  const float w = rng.Range(-precisionRadiusError, precisionRadiusError);
  a += Vec3{u, 0, w};
  const Vec3 n = (a - s).Normalized();
  // The path ends up to 1.5 beyond the aimed point, measured along the ground, and bends through a
  // midpoint raised 1 above the launch point.
  const Vec3 f = a + Vec3{n.x, 0, n.z} * 1.5f;
  const LookAngles look = LookAnglesOf(f - s);
  Vec3 m = s + (f - s) * 0.5f;
  m.y = s.y + 1;
  // Timed by the distance to the soldier's real position, not to the scattered end point: 10 units
  // at 0.045 take 0.45 s.
  const float flight = Vec3::Distance(targetAt, s) * timeArrowPerMeter;
  GameObject* g = engine::Resources::Instantiate(arrowTemplate);
  if (g) {
    g->transform().SetPosition(s);
    g->transform().SetRotation(engine::Quat::Euler(look.pitch, look.yaw - 90, 270));
    g->SetTag(isSiegeArcher ? tags::kJavalineAttack : tags::kArrowDefence);
    if (ArrowBehaviour* arrow = g->GetComponent<ArrowBehaviour>()) arrow->SetTarget(m, f, flight, ArrowDamage(), soldier);
  }
  // Runs even when no arrow could be created, so the archer still leaves Attack.
  PlaySoundShoot();
  SetAction(Action::Idle);
}

void WallArcher::PlaySoundShoot() {
  if (sfxShoot.empty() || !PlayerPrefsController::isSfx) return;
  engine::Random& rng = world().random();
  if (!(rng.Value() < probSound)) return;
  PlayBattleSound(audioSource.get(), sfxShoot, AudioPrefsController::volumeBattleWallArrow, rng);
}

}  // namespace castra
