/*
 * Plays the archer mini-game by injecting touches for finger 0, moving at most one step a frame
 * through idle, drawing and released. The archer, the manager and the target are looked up afresh
 * each frame, so only the state and the last finger position carry over. While drawing, the aim
 * follows the target's current position and speed, and the release waits on the archer's own power
 * reading. AimHeight works back from a computed flight to a touch height, so it has to stay in
 * step with how the archer turns touches into rotation and moves its arrows.
 */
#include "game/MinigameAutoplayer.h"

#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UI.h"
#include "framework/LanternInjector.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeArrowReciever.h"
#include "tavern/ChallengeEnemyBehaviour.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/ChallengeTutorialTouch.h"

namespace castra {

namespace {
// The point to aim at: the head (above a shield, and it counts double), or a live critical
// point of a siege engine, or the middle of the body.
engine::Vec3 AimPoint(const ChallengeEnemyBehaviour* e) {
  // Used when there is neither an active head nor an unspent critical point.
  engine::Vec3 fallback = e->transform().position() + engine::Vec3{0, 1.25f, 0};
  for (const auto& c : e->bodyColliders) {
    if (!c || !c->gameObject()->activeInHierarchy()) continue;
    if (auto* r = c->gameObject()->GetComponent<ChallengeArrowReciever>(); r && r->bodyPart == ChallengeEnemyPart::Head)
      return c->transform().position();
  }
  for (ChallengeArrowReciever* r : e->gameObject()->GetComponentsInChildren<ChallengeArrowReciever>())
    if (r->bodyPart == ChallengeEnemyPart::CriticalHitpoint && !r->spent) return r->transform().position();
  return fallback;
}

bool Hittable(const ChallengeEnemyBehaviour* e) {
  // Being found in the scene is not enough: an enemy with no active body collider left is passed
  // over too.
  if (!e->started() || !e->alive() || e->expired()) return false;
  for (const auto& c : e->bodyColliders)
    if (c && c->gameObject()->activeInHierarchy()) return true;
  return false;
}
}  // namespace

ChallengeEnemyBehaviour* MinigameAutoplayer::Target() const {
  ChallengeEnemyBehaviour* best = nullptr;
  // Starting at the largest float lets the first hittable enemy win; on equal x the one found
  // earlier stays.
  float bestX = std::numeric_limits<float>::max();
  for (ChallengeEnemyBehaviour* e : engine::World::Current().FindObjectsOfType<ChallengeEnemyBehaviour>()) {
    if (!Hittable(e)) continue;
    const float x = e->transform().position().x;
    if (x < bestX) {
      bestX = x;
      best = e;
    }
  }
  return best;
}

float MinigameAutoplayer::AimHeight(const ChallengeArcherBehaviour& archer, engine::Vec3 target, float targetSpeed,
                                    float screenHeight) {
  const engine::Vec3 spawn = archer.arrowSpawnPosition ? archer.arrowSpawnPosition->transform().position()
                                                       : archer.transform().position();
  float bestAngle = archer.maxRotationZ;
  float bestError = std::numeric_limits<float>::max();
  // Tries the whole rotation range in quarter-degree steps and keeps the angle with the smallest
  // vertical miss. If no angle gives a forward flight, maxRotationZ stands.
  for (float angle = archer.minRotationZ; angle <= archer.maxRotationZ; angle += 0.25f) {
    const float a = (archer.angleOffset - angle) * 3.14159265358979f / 180.0f;
    const engine::Vec2 v{std::sin(a) * archer.arrowFireSpeed, std::cos(a) * archer.arrowFireSpeed};
    if (v.x <= 0) continue;
    // Meet the target where it will be: solve x once with its motion folded in.
    const float t = (target.x - spawn.x) / (v.x + targetSpeed);
    // With the target 12 units ahead, v.x 10 and targetSpeed 2, t is 12 / (10 + 2) = 1: the arrow
    // has flown 10 units and the target has come 2 closer.
    if (t <= 0) continue;
    const float y = spawn.y + v.y * t - archer.arrowGravity * t * t / 2;
    const float error = std::fabs(y - target.y);
    if (error < bestError) {
      bestError = error;
      bestAngle = angle;
    }
  }
  const float half = (archer.maxRotationZ - archer.minRotationZ) * 0.5f;
  // Maps the angle to a share of the screen height, the middle of the range landing at half. With
  // a range of -30 to 50 and sensibility 1, angle 30 gives (20 / 40 + 1) / 2 = 0.75, so 540 on a
  // 720 pixel screen, or 180 when inverted.
  const float n = ((bestAngle - archer.maxRotationZ + half) / (half * archer.inputSensibility) + 1) * 0.5f;
  float y = n * screenHeight;
  if (ChallengeGameManager::invertInput()) y = screenHeight - y;
  return y;
}

void MinigameAutoplayer::BeforeFrame() {
  ChallengeArcherBehaviour* archer = engine::World::Current().FindObjectOfType<ChallengeArcherBehaviour>();
  ChallengeGameManager* manager = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  if (!archer || !manager || manager->waveFinished) return;
  engine::Camera* cam = engine::Camera::FindWithTag("MainCamera");
  const float height = cam ? cam->pixelSize().y : engine::ui::UI::ScreenSize().y;
  const float x = (cam ? cam->pixelSize().x : engine::ui::UI::ScreenSize().x) * 0.5f;
  ChallengeEnemyBehaviour* target = Target();
  switch (state_) {
    case State::Idle: {
      if (!archer->arrowNotched()) return;
      if (!target) {
        // With no target a touch is made only in the tutorial's TOUCH state; otherwise the finger
        // stays up until an enemy can be hit.
        auto* hints = engine::World::Current().FindObjectOfType<ChallengeTutorialTouch>();
        if (hints && hints->state == ChallengeTutorialTouch::TutorialState::TOUCH) {
          finger_ = {x, height * 0.5f};
          engine::Input::InjectTouchDown(0, finger_);
          state_ = State::Drawing;
        }
        return;
      }
      finger_ = {x, AimHeight(*archer, AimPoint(target), target->speed(), height)};
      engine::Input::InjectTouchDown(0, finger_);
      state_ = State::Drawing;
      return;
    }
    case State::Drawing: {
      // Re-aims every frame, since the target moves during the draw. If it is gone, the finger
      // stays where it was.
      if (target) {
        finger_ = {x, AimHeight(*archer, AimPoint(target), target->speed(), height)};
        engine::Input::InjectTouchMove(0, finger_);
      }
      // Full draw, or any draw at all while there is nothing to shoot (the tutorial's tap).
      if (archer->arrowFullPower() || (!target && archer->arrowPower > 0)) {
        engine::Input::InjectTouchUp(0, finger_);
        state_ = State::Released;
      }
      return;
    }
    case State::Released:
      // Waits until the archer has reacted to the lifted finger; going idle at once could press
      // again on the same notched arrow.
      if (archer->reloading || !archer->arrowNotched()) state_ = State::Idle;
      else if (archer->arrowPower == 0) state_ = State::Idle;
      return;
  }
}

}  // namespace castra
