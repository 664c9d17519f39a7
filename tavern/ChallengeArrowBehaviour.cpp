/*
 * Flies an arrow along the curve set by the archer and settles what it strikes. FixedUpdate moves
 * it and casts the ray; Collide decides whether it flies on, vanishes or sticks; Update only draws
 * the trail. Once _isStucked is set, flight and trail stop and FixedUpdate just counts down to the
 * arrow's removal. The archer must fill in the launch values before Start, which places the arrow
 * and its trail from them.
 */
#include "tavern/ChallengeArrowBehaviour.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "state/AudioPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeArrowReciever.h"

namespace castra {

using engine::Vec2;
using engine::Vec3;

namespace {
// The unsigned angle in degrees between straight down and `d`.
float AngleFromDown(Vec2 d) {
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0) return 0;
  // Rounding could carry the quotient just past 1, where acos has no result.
  const float c = std::clamp(-d.y / len, -1.0f, 1.0f);
  return std::acos(c) * 180.0f / 3.14159265358979f;
}
float BattleVolume() { return AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster; }
}  // namespace

void ChallengeArrowBehaviour::FaceAlong(Vec2 d) {
  // Up gives 360, right 270 and down 180. The angle is unsigned, so left would look like right;
  // the archer's default angles shoot only to the right.
  transform().SetEulerAngles({0, 0, AngleFromDown(d) + 180});
}

void ChallengeArrowBehaviour::Start() {
  if (PlayerPrefsController::isSfx) sfxArrowFire.PlayRandomSoundAtPosition(transform().position(), BattleVolume());
  FaceAlong(velocity);
  transform().SetPosition(initialPosition);
  // Every stored point begins at the launch position, so the first frames draw no line from the
  // origin.
  trailPositions_.fill(initialPosition);
  if (trailLineRenderer) {
    trailLineRenderer->SetPositionCount(trailPoints);
    for (int i = 0; i < trailPoints; ++i) trailLineRenderer->SetPosition(i, initialPosition);
  }
}

void ChallengeArrowBehaviour::FixedUpdate() {
  const float step = engine::Time::deltaTime();
  if (_isStucked) {
    timeToDestroy -= step;
    if (timeToDestroy <= 0) engine::Destroy(gameObject());
    return;
  }
  arrowFlyingTime += step;
  // The place is worked out from the launch and the total flying time, not added up step by step,
  // so errors do not accumulate.
  const Vec2 flight = ChallengeArcherBehaviour::FlightPosition(velocity, gravity, arrowFlyingTime);
  const Vec3 target = initialPosition + Vec3{flight.x, flight.y, 0};
  const Vec3 current = transform().position();
  const Vec2 d{target.x - current.x, target.y - current.y};
  FaceAlong(d);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  engine::RaycastHit hit;
  // The ray is as long as this step's move, so a fast arrow cannot jump over a thin collider
  // between two steps.
  if (length > 0 && engine::Physics::Raycast(current, Vec3{d.x / length, d.y / length, 0}, hit, length, hitLayerMask)) {
    transform().SetPosition(hit.point);
    if (Collide(hit.collider, hit.point)) return;
    // Something that does not take arrows: fly on from the hit point next step.
    return;
  }
  // The sideways depth grows with time: an offset of 0.2 is 0.1 after half a second. The ray keeps
  // the current depth, as its direction has no z.
  transform().SetPosition(target + Vec3{0, 0, maxOffsetZ * arrowFlyingTime});
}

bool ChallengeArrowBehaviour::Collide(engine::Collider* collider, Vec3 point) {
  engine::GameObject* other = collider->gameObject();
  const bool receiver = other->CompareTag("ArrowReceiver");
  // Objects with neither tag do not stop the arrow.
  if (!receiver && !other->CompareTag("Floor")) return false;
  ChallengeArrowReciever* zone = other->GetComponent<ChallengeArrowReciever>();
  if (PlayerPrefsController::isSfx && !sfxHitSomething.audios.empty()) {
    const SoundPool* pool = &sfxHitSomething;
    if (zone) {
      switch (zone->bodyPart) {
        case ChallengeEnemyPart::Head:
        case ChallengeEnemyPart::Legs:
        case ChallengeEnemyPart::Body: pool = &sfxHitFlesh; break;
        case ChallengeEnemyPart::Shield:
        case ChallengeEnemyPart::CriticalHitpoint: pool = &sfxHitWood; break;
        default: break;
      }
      // sfxHitSomething stands in for an empty special pool, and the check above needs it filled
      // for any hit to sound.
      if (pool->audios.empty()) pool = &sfxHitSomething;
    }
    pool->PlayRandomSoundAtPosition(transform().position(), BattleVolume());
  }
  if (receiver && zone) {
    if (zone->bodyPart == ChallengeEnemyPart::Head) {
      if (auto* fx = engine::Resources::Instantiate(particleHitHeadPath)) fx->transform().SetPosition(point);
    } else if (zone->bodyPart == ChallengeEnemyPart::Shield) {
      if (auto* fx = engine::Resources::Instantiate(particleHitShieldPath)) {
        fx->transform().SetPosition(point);
        fx->transform().SetRotation(transform().rotation() * engine::Quat::Euler(90, 0, 0));
      }
    }
    // Read before ArrowHit, so the choice does not depend on what the hit does to the zone.
    const bool canStick = zone->arrowCanStuck;
    zone->ArrowHit(damage);
    if (!canStick) {
      engine::Destroy(gameObject());
      return true;
    }
  }
  _isStucked = true;
  // As a child of what it struck, the arrow moves along with it. Floor hits and receivers without
  // a zone component end here too, without dealing damage.
  gameObject()->SetParent(other, true);
  if (auto* box = GetComponent<engine::BoxCollider>()) engine::DestroyImmediate(box);
  if (auto* body = GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
  if (trailLineRenderer) {
    engine::DestroyImmediate(trailLineRenderer.get());
    trailLineRenderer = nullptr;
  }
  return true;
}

void ChallengeArrowBehaviour::Update() {
  if (_isStucked || !trailLineRenderer) return;
  const Vec3 here = transform().position();
  trailLineRenderer->SetPosition(0, here);
  // The positions form a ring in which trailIndex is the next slot to write, so point k is the
  // k-th newest. With index 0 and k = 1 the remainder is -1, and adding 4 leads to slot 3.
  for (int k = 1; k < trailPoints; ++k)
    trailLineRenderer->SetPosition(k, trailPositions_[static_cast<size_t>(((trailIndex - k) % trailPoints + trailPoints) % trailPoints)]);
  trailUpdateCounter += engine::Time::deltaTime();
  if (trailUpdateCounter > trailUpdateTime) {
    trailPositions_[static_cast<size_t>(trailIndex)] = here;
    trailUpdateCounter = 0;
    trailIndex = (trailIndex + 1) % trailPoints;
  }
}

}  // namespace castra
