/*
 * Aims a turret at the nearest attacking soldier and fires bolts when asked. Update runs the
 * search timer, takes an aim point from the target or, without one, from a spot beside the launch
 * point, and passes it to RotateTowards, which turns the yaw and pitch joints. The pose lives in
 * yaw_ and pitch_: the joints are written from them and not read back. ShootVolt stands outside
 * that loop and launches from whatever pose the joints have reached, with the damage VoltDamage
 * works out from the screen and the upgrade levels.
 */
#include "battle/TowerController.h"

#include "battle/ArrowVoltBehaviour.h"
#include "battle/BattleSound.h"
#include "battle/BattleTags.h"
#include "battle/CardPowers.h"
#include "battle/CohortSoldier.h"
#include "battle/LookAngles.h"
#include "battle/NearestSoldier.h"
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

void TowerController::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

GameObject* TowerController::TargetObject() const { return targetObject_.get(); }

int TowerController::DecorationLevel(WorldScreen screen) {
  switch (screen) {
    case WorldScreen::Upgrade:
    case WorldScreen::UpgradeStarted: return PlayerPrefsController::TowerLvl;
    default: return EnemyPrefsController::TowerLvl;
  }
}

// The limits are strict: level 25 still shows index 0 alone, level 26 adds 1 and 2, and level 76
// shows every index.
bool TowerController::DecorationShown(int index, int level) {
  if (index == 0) return level > 10;
  if (index <= 2) return level > 25;
  if (index <= 5) return level > 50;
  return level > 75;
}

// May run again after a level change: each decoration is set on or off, so one that no longer
// qualifies is hidden.
void TowerController::SetInitialStatus() {
  ++statusSets_;
  const int level = DecorationLevel(MainController::worldScreen);
  for (size_t i = 0; i < upgradesObject.size(); ++i)
    if (GameObject* d = upgradesObject[i].get()) d->SetActive(DecorationShown(static_cast<int>(i), level));
}

// Only the two attack screens read the enemy's ammo levels; the others use the player's and add
// the player's damage upgrade. With base 10, 2 per level, ammo level 5 and a bonus of 0.1 at
// upgrade level 3, d goes to 20, then 26, before the card factor.
float TowerController::VoltDamage(TowerAmmoType ammo, WorldScreen screen) {
  using C = ConfigPrefsController;
  const bool enemyCity = screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted;
  const int big = enemyCity ? EnemyPrefsController::TowerAmmoBigLvl : PlayerPrefsController::TowerAmmoBigLvl;
  const int small = enemyCity ? EnemyPrefsController::TowerAmmoSmallLvl : PlayerPrefsController::TowerAmmoSmallLvl;
  float d = ammo == TowerAmmoType::Big ? C::damageTowerAmmoBigBase + C::damageTowerAmmoBigPerLevel * static_cast<float>(big)
                                       : C::damageTowerAmmoSmallBase + C::damageTowerAmmoSmallPerLevel * static_cast<float>(small);
  if (!enemyCity)
    d += d * C::generalBaseTowerDamagePerLevel * static_cast<float>(PlayerPrefsController::UpgradeTowerDamageLevel());
  return d * CardPowers::Power_Defence_DamageTower;
}

void TowerController::FindTarget() {
  CohortSoldier* s = NearestSoldier(world(), tags::kCohortAttack, transform().position(), findTargetDistance);
  targetObject_ = s ? s->gameObject() : nullptr;
}

// The caller subtracts the result from the yaw, so a negative step raises it. From c = 350 to d =
// 10, d becomes 370 and a maxStep of 1 gives -1: the yaw goes to 351 instead of back through 180.
float TowerController::YawStep(float c, float d, float maxStep) {
  // The short way across 0/360.
  if (c < 180 && d > c + 180)
    d -= 360;
  else if (d < c - 180 && c > 180)
    d += 360;
  if (c > d) return std::min(c - d, maxStep);
  if (c < d) return -std::min(d - c, maxStep);
  return 0;
}

float TowerController::PitchStep(float p1, float p2, float maxStep) {
  if (p1 > p2) return std::min(p1 - p2, maxStep);
  if (p1 < p2) return -std::min(p2 - p1, maxStep);
  return 0;
}

void TowerController::RotateTowards(Vec3 point, float dt) {
  GameObject* yawJoint = pivotYTransform.get();
  GameObject* pitchJoint = pivotXTransform.get();
  if (!yawJoint) return;
  // A tower stands still and its joints turn in place: their places are read once.
  if (!jointsPlaced_) {
    yawAt_ = yawJoint->transform().position();
    // Without a pitch joint both angles are taken from one place, so p1 equals p2 and the pitch
    // step is 0.
    pitchAt_ = pitchJoint ? pitchJoint->transform().position() : yawAt_;
    jointsPlaced_ = true;
  }
  const Vec3 p = point + Vec3{0, 0.1f, 0};
  const LookAngles fromYaw = LookAnglesOf(p - yawAt_);
  const float r = YawStep(yaw_, fromYaw.yaw, speedRotationY * dt);
  const float p1 = fromYaw.pitch;
  const float p2 = LookAnglesOf(p - pitchAt_).pitch;
  const float pitch = p1 - PitchStep(p1, p2, speedRotationX * dt);
  // pitch_ starts at 1e9, which no look angle reaches, so the first call passes this test and
  // writes the joints even if the yaw already fits.
  if (r == 0 && pitch == pitch_) return;  // already there
  yaw_ = WrapDegrees(yaw_ - r);
  pitch_ = pitch;
  yawJoint->transform().SetRotation(engine::Quat::Euler(-90, yaw_, 0));
  if (pitchJoint) pitchJoint->transform().SetLocalRotation(engine::Quat::Euler(pitch, 0, 0));
}

void TowerController::Update() {
  const float dt = world().time().deltaTime;
  checkSituationTimeCounter += dt;
  if (checkSituationTimeCounter >= syncTime) {
    checkSituationTimeCounter = 0;
    FindTarget();
  }
  Vec3 aim;
  if (GameObject* t = targetObject_.get()) {
    aim = t->transform().position() + Vec3{0, 0.25f, 0};
    atRest_ = false;
  } else if (GameObject* launch = voltPosition.get()) {
    // A turret that has come to rest stays there: its launch point, and so its rest
    // pose, only move when it turns.
    if (atRest_) return;
    aim = launch->transform().position() + Vec3{5, -0.5f, 0};
  } else {
    return;
  }
  const float yaw = yaw_, pitch = pitch_;
  RotateTowards(aim, dt);
  // Rest needs a call that changed neither angle. Taking a target clears the flag above, so the
  // turret turns back once that target is gone.
  if (!targetObject_ && yaw == yaw_ && pitch == pitch_) atRest_ = true;
}

void TowerController::ShootVolt() {
  GameObject* launch = voltPosition.get();
  if (!launch) return;
  const bool big = ballistaSelected == TowerAmmoType::Big;
  const float damage = VoltDamage(ballistaSelected, MainController::worldScreen);
  engine::Random& rng = world().random();
  const int count = big ? 1 : 5;
  for (int i = 0; i < count; ++i) {
    GameObject* g = engine::Resources::Instantiate(big ? bigVoltTemplate : smallVoltTemplate, launch);
    if (!g) continue;
    g->transform().SetLocalPosition({0, 0, 0});
    if (big) {
      g->transform().SetLocalRotation(engine::Quat::Identity());
    } else {
      const float a = rng.Range(-3.0f, 3.0f);
      const float b = rng.Range(-3.0f, 3.0f);
      g->transform().SetLocalEulerAngles({0, a, b});
    }
    if (ArrowVoltBehaviour* v = g->GetComponent<ArrowVoltBehaviour>()) {
      v->SetArrowATK(damage);  // each bolt of a fan carries the whole damage
      v->StartShoot(ballistaSelected);
    }
  }
  // The enemy city's towers read the player's level here too.
  if (engine::Animator* a = animator.get()) {
    // Integer division: levels 0 to 99 give a speed of 0.095, and level 100 doubles it to 0.19.
    a->SetSpeed(0.095f * static_cast<float>(1 + PlayerPrefsController::TowerLvl / 100));
    a->SetTrigger("Attack");
  }
  PlayBattleSound(audioSource.get(), sfxShoot, AudioPrefsController::volumeBattleTowerShoot, rng);
}

}  // namespace castra
