/*
 * Flies one projectile along a curve and settles what it hits. SetTarget stores the curve and
 * measures it, Update moves the projectile by elapsed time, and the flight ends either in Land,
 * when the time is up, or in OnTriggerEnter, when an accepted collider is met first. Both go
 * through Stick, which sets isStucked; that flag keeps the two endings from both dealing damage
 * and switches Update from flying to counting down timeToDestroy.
 */
#include "battle/ArrowBehaviour.h"

#include <algorithm>
#include <string_view>

#include "battle/BattleLayers.h"
#include "battle/BattleTags.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortSoldierArrowReceiver.h"
#include "battle/GateController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/MainController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr std::string_view kArrowDefence = tags::kArrowDefence;
constexpr std::string_view kJavalineDefence = tags::kJavalineDefence;
constexpr std::string_view kJavalineAttack = tags::kJavalineAttack;
constexpr std::string_view kJavalineGate = tags::kJavalineGate;
constexpr std::string_view kReceiverAttack = tags::kArrowReceiverAttack;
constexpr std::string_view kReceiverDefence = tags::kArrowReceiverDefence;
constexpr std::string_view kGate = tags::kGate;
constexpr std::string_view kFloor = tags::kFloor;

bool IsProjectileTag(const std::string& t) {
  return t == kArrowDefence || t == kJavalineDefence || t == kJavalineAttack || t == kJavalineGate;
}

// Which receiving tag each projectile tag may hit (the ground aside).
bool Accepts(const std::string& own, const std::string& other) {
  // The ground comes first because it is accepted whatever the projectile's own tag is; the lines
  // below pair each tag with one receiver.
  if (other == kFloor) return true;
  if (own == kJavalineAttack) return other == kReceiverDefence;
  if (own == kJavalineDefence || own == kArrowDefence) return other == kReceiverAttack;
  if (own == kJavalineGate) return other == kGate;
  return false;
}

}  // namespace

void ArrowBehaviour::Awake() {
  layers::ConfigureBattleLayers(world());
  boxCollider = GetComponent<engine::BoxCollider>();
}

// Fills all three samples with the current place, so the trail does not begin with points at the
// default position.
void ArrowBehaviour::Start() { lastPositionTrail.fill(transform().position()); }

// With both inner control points equal, the middle weighs 3ut in total. At t = 0.5 the weights are
// 0.125, 0.75 and 0.125, so the curve bends towards the middle without reaching it.
Vec3 ArrowBehaviour::CurveAt(float t) const {
  const float u = 1 - t;
  // Control points: start, middle, middle, final.
  return start_ * (u * u * u) + middlePosition * (3 * u * u * t + 3 * u * t * t) + finalPosition * (t * t * t);
}

// The start is read from the transform, so the projectile must be placed and turned before this
// call.
void ArrowBehaviour::SetTarget(Vec3 middle, Vec3 final, float timeArrow, float atk, CohortSoldier* target) {
  middlePosition = middle;
  finalPosition = final;
  timeMove = timeArrow;
  arrowATK = atk;
  wallArcherTarget = target;
  start_ = transform().position();
  launchRotation_ = transform().rotation();
  rolls_ = final.x != middle.x;
  // A running sum of straight distances between 17 points. Update searches it to turn a travelled
  // distance back into a curve parameter, because equal steps of t do not cover equal distances.
  arcLength_[0] = 0;
  Vec3 previous = start_;
  for (int i = 1; i <= kSamples; ++i) {
    const Vec3 p = CurveAt(static_cast<float>(i) / kSamples);
    arcLength_[static_cast<size_t>(i)] = arcLength_[static_cast<size_t>(i - 1)] + Vec3::Distance(previous, p);
    previous = p;
  }
  elapsed_ = 0;
  flying_ = true;
}

void ArrowBehaviour::Update() {
  const WorldScreen screen = MainController::worldScreen;
  // Tested before the stuck branch, so projectiles already lying on the field are removed too.
  if (screen == WorldScreen::Upgrade || screen == WorldScreen::Attack || screen == WorldScreen::Defend) {
    engine::Destroy(gameObject());  // no battle runs: nothing stays in the air
    return;
  }
  const float dt = world().time().deltaTime;
  if (isStucked) {
    timeToDestroy -= dt;
    if (timeToDestroy <= 0) engine::Destroy(gameObject());
    return;
  }
  if (!flying_) return;
  elapsed_ += dt;
  // A flight time of zero or less counts as finished, which avoids the division and lands the
  // projectile on its first update.
  const float share = timeMove > 0 ? std::min(elapsed_ / timeMove, 1.0f) : 1.0f;
  // Constant speed: the curve parameter whose arc length is this share of the whole.
  const float total = arcLength_[kSamples];
  // Example: a total of 8 and a share of 0.25 want length 2. If entries 4 and 5 hold 1.5 and 2.5,
  // within is 0.5 and t is 4.5 / 16 = 0.28125.
  const float wanted = total * share;
  float t = 1;
  for (int i = 1; i <= kSamples; ++i) {
    const float a = arcLength_[static_cast<size_t>(i - 1)], b = arcLength_[static_cast<size_t>(i)];
    if (wanted <= b) {
      // Two samples at the same place give a segment of no length; 0 avoids dividing by it.
      const float within = b > a ? (wanted - a) / (b - a) : 0.0f;
      t = (static_cast<float>(i - 1) + within) / kSamples;
      break;
    }
  }
  transform().SetPosition(share >= 1 ? finalPosition : CurveAt(t));
  if (rolls_) {
    // The roll is spread over twice the flight time, so about 15 of the 30 degrees are reached at
    // landing.
    const float rollShare = timeMove > 0 ? std::min(elapsed_ / (2 * timeMove), 1.0f) : 1.0f;
    transform().SetRotation(launchRotation_ * engine::Quat::AngleAxis(-30.0f * rollShare, Vec3::Forward()));
  }
  timeTrail += dt;
  if (timeTrail >= timeTrailFlag) {
    timeTrail = 0;
    // Shifted from the oldest end, so that no sample is overwritten before it is copied.
    lastPositionTrail[2] = lastPositionTrail[1];
    lastPositionTrail[1] = lastPositionTrail[0];
    lastPositionTrail[0] = transform().position();
  }
  if (share >= 1) Land();
}

void ArrowBehaviour::Stick(GameObject* onto) {
  isStucked = true;
  flying_ = false;
  if (onto) gameObject()->SetParent(onto, true);
  // Without its box the stuck projectile causes no further contacts.
  if (engine::BoxCollider* box = boxCollider.get()) engine::Destroy(box);
}

void ArrowBehaviour::Land() {
  if (isStucked) return;
  Stick(nullptr);
  // An archer's arrow that misses still hurts the soldier it was aimed at; a javelin does not.
  if (CohortSoldier* s = wallArcherTarget.get()) s->Hitted(arrowATK, false, nullptr);
}

void ArrowBehaviour::OnTriggerEnter(engine::Collider* other) {
  if (isStucked || !other) return;
  GameObject* o = other->gameObject();
  const std::string& theirs = o->tag();
  if (IsProjectileTag(theirs)) return;
  const std::string& own = gameObject()->tag();
  if (!Accepts(own, theirs)) return;
  if (theirs == kFloor) {
    Stick(o);
    if (CohortSoldier* s = wallArcherTarget.get()) s->Hitted(arrowATK, false, nullptr);
    return;
  }
  // Sticking comes before the damage, so isStucked is already set while the hit is handled.
  Stick(o);
  if (theirs == kGate) {
    if (GateController* g = o->GetComponent<GateController>()) g->Hitted(arrowATK);
    engine::Destroy(gameObject());
    return;
  }
  if (CohortSoldierArrowReceiver* r = o->GetComponent<CohortSoldierArrowReceiver>()) r->Hitted(arrowATK);
}

}  // namespace castra
