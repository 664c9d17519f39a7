/*
 * Moves the battle camera sideways by an opening pan, by request and by finger drags that glide
 * on, and holds the view within the field. Awake picks the camera for the screen and registers
 * this object for injection. Each Update keeps one order: Drag feeds a shared accumulated
 * movement, part of it shifts the camera, CastEdges measures where the view's left and right
 * borders meet the backdrop, and Correct pushes back and clears the movement when a border lies
 * past its limit.
 */
#include "battle/Touch_Battle.h"

#include <cmath>

#include "battle/BattleTags.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "ui/UIController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

namespace {
bool HomeScreen(WorldScreen s) { return s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted; }
bool InvasionScreen(WorldScreen s) { return s == WorldScreen::Attack || s == WorldScreen::AttackStarted; }
}  // namespace

void Touch_Battle::Awake() {
  uiController = LanternInjector::the().InjectInstance<UIController>();
  const WorldScreen screen = MainController::worldScreen;
  const bool home = HomeScreen(screen);
  activeCamera = engine::Camera::FindWithTag(home ? tags::kCameraDefence : tags::kCameraAttack);
  disabledCamera = engine::Camera::FindWithTag(home ? tags::kCameraAttack : tags::kCameraDefence);
  // Skipped when both tags lead to the same camera, which would otherwise switch off the one in
  // use.
  if (engine::Camera* off = disabledCamera.get(); off && off != activeCamera.get()) off->gameObject()->SetActive(false);
  if (engine::Camera* cam = activeCamera.get()) {
    cameraTransform = cam->gameObject();
    if (InvasionScreen(screen)) {
      const Vec3 p = cam->transform().position();
      // An invasion opens at x 61, and the pan in Start then carries the view to 85.
      cam->transform().SetPosition({61, p.y, p.z});
    }
  }
  layerMask = engine::LayerMask::GetMask("CameraColliders");
  LanternInjector::the().SetObject<Touch_Battle>(this);
}

void Touch_Battle::OnDestroy() {
  // Another instance may have taken the registration since, and it must not be removed with this
  // one.
  if (LanternInjector::the().InjectInstance<Touch_Battle>() == this) LanternInjector::the().RemoveObject<Touch_Battle>();
}

void Touch_Battle::Start() {
  const WorldScreen screen = MainController::worldScreen;
  GameObject* cam = cameraTransform.get();
  if (HomeScreen(screen) || !cam) {
    // There is no pan to wait for, so it counts as done at once.
    panDone_ = true;
    return;
  }
  const float x = InvasionScreen(screen) ? 85.0f : 61.0f;
  const Vec3 p = cam->transform().position();
  engine::Tween::Move(cam, {x, p.y, p.z}, 1.75f)
      .SetDelay(1.25f)
      .SetEase(engine::Ease::InOutSine)
      .SetIgnoreTimeScale(true)
      .SetOwner(this)
      .SetOnComplete([this] {
        panDone_ = true;
        // The controller may have been registered only after Awake, so it is looked up again
        // before use.
        if (!uiController) uiController = LanternInjector::the().InjectInstance<UIController>();
        if (UIController* ui = uiController.get()) ui->ShowLevelUI();
      });
}

void Touch_Battle::MoveCameraToPosition(float position) {
  const WorldScreen screen = MainController::worldScreen;
  if (!HomeScreen(screen)) return;
  if (position < 50) position = 50;
  if (!cameraTransform) {
    activeCamera = engine::Camera::FindWithTag(tags::kCameraDefence);
    if (engine::Camera* cam = activeCamera.get()) cameraTransform = cam->gameObject();
  }
  GameObject* cam = cameraTransform.get();
  if (!cam) return;
  const Vec3 p = cam->transform().position();
  engine::Tween::Move(cam, {position, p.y, p.z}, 0.5f)
      .SetDelay(0.25f)
      .SetEase(engine::Ease::InOutQuad)
      .SetIgnoreTimeScale(true)
      .SetOwner(this);
}

void Touch_Battle::Drag() {
  if (!isTouchingBackground || engine::Input::touchCount() != 1) return;
  const engine::Touch t = engine::Input::GetTouch(0);
  if (t.phase == engine::TouchPhase::Began) accumulatedMovementX = 0;
  const float width = engine::ui::UI::ScreenSize().x;
  // Speed is in screen widths a second: 108 pixels in 0.02 seconds on a width of 1080 gives 5. A
  // touch with no elapsed time gives infinity or NaN, which the next line drops before it can
  // spoil the sum.
  const float speed = (t.deltaPosition.x / width) / t.deltaTime;
  if (std::isnan(speed) || std::isinf(speed) || speed == 0) return;
  if (HomeScreen(MainController::worldScreen)) {
    // The view follows the finger on both: the home camera sees x grow to the right, the
    // attack camera, looking from the field's far side, to the left.
    if ((speed > 0 && accumulatedMovementX > 0) || (speed < 0 && accumulatedMovementX < 0)) accumulatedMovementX = 0;
    // What an opposite drag left over was cleared above, so a turning finger takes hold at once: 3
    // left over and a speed of 2 give -2, not 1.
    accumulatedMovementX -= speed;
    if (UIController* ui = uiController.get())
      if (GameObject* label = ui->tutorialScrollLabel.get()) {
        engine::Destroy(label);
        // With the reference cleared, later drags skip this step.
        ui->tutorialScrollLabel = nullptr;
      }
  } else {
    if ((speed < 0 && accumulatedMovementX > 0) || (speed > 0 && accumulatedMovementX < 0)) accumulatedMovementX = 0;
    accumulatedMovementX += speed;
  }
}

void Touch_Battle::ShiftX(float dx) {
  GameObject* cam = cameraTransform.get();
  if (!cam) return;
  const Vec3 world = cam->transform().position();
  Vec3 local = cam->transform().localPosition();
  // dx runs along the parent's x axis: under a parent turned half round, a positive dx lowers the
  // world x.
  local.x += dx;
  cam->transform().SetLocalPosition(local);
  const Vec3 now = cam->transform().position();
  cam->transform().SetPosition({now.x, world.y, world.z});  // height and depth stay
}

void Touch_Battle::CastEdges() {
  engine::Camera* cam = activeCamera.get();
  if (!cam) return;
  // The backdrop stands still: a camera that has not moved sees the same edges.
  const Vec3 at = cam->transform().position();
  const engine::Quat turn = cam->transform().rotation();
  const engine::Vec2 screen = engine::ui::UI::ScreenSize();
  if (edgesCast_ && at == castFrom_ && turn == castTurn_ && screen == castScreen_) return;
  edgesCast_ = true;
  castFrom_ = at;
  castTurn_ = turn;
  castScreen_ = screen;
  engine::RaycastHit hit;
  // A ray that misses leaves the last measured edge in place.
  if (engine::Physics::Raycast(cam->ViewportPointToRay({0, 0.5f}), hit, engine::Physics::kInfinity, layerMask))
    cameraEdgeLeft = hit.point.x;
  if (engine::Physics::Raycast(cam->ViewportPointToRay({1, 0.5f}), hit, engine::Physics::kInfinity, layerMask))
    cameraEdgeRight = hit.point.x;
}

void Touch_Battle::Correct(float l) {
  const WorldScreen screen = MainController::worldScreen;
  if (!HomeScreen(screen)) {
    // The attack view looks from the far side, so its right border has the lower x and is held
    // against the lower limit.
    if (cameraEdgeRight < 24.7f) {
      // The push grows with the overshoot up to 2: at a frame of 0.02 seconds l is 0.2, so an edge
      // at 23.7 shifts by 0.2 and one at 10 by 0.4.
      ShiftX(l * engine::Clamp(24.7f - cameraEdgeRight, 0, 2));
      accumulatedMovementX = 0;
    }
    if (cameraEdgeLeft > 69.9f) {
      ShiftX(-l * engine::Clamp(cameraEdgeLeft - 69.9f, 0, 2));
      accumulatedMovementX = 0;
    }
    return;
  }
  if (cameraEdgeRight > 57.6f) {
    ShiftX(-l * engine::Clamp(cameraEdgeRight - 57.6f, 0, 2));
    accumulatedMovementX = 0;
  }
  // Once the home wave has started the view may reach less far to the left.
  const float limit = screen == WorldScreen::UpgradeStarted ? 29.5f : 17.0f;
  if (cameraEdgeLeft < limit) {
    ShiftX(l * engine::Clamp(limit - cameraEdgeLeft, 0, 2));
    accumulatedMovementX = 0;
  }
}

void Touch_Battle::Update() {
  // Built on scaled time: while the game is frozen l is 0, and neither the drag nor the correction
  // shifts the camera.
  const float l = 10 * world().time().deltaTime;
  Drag();
  float move = 0;
  if (accumulatedMovementX > accumulatedThreshold || accumulatedMovementX < -accumulatedThreshold) {
    move = accumulatedMovementX * world().time().unscaledDeltaTime;
    // Each frame takes off a share of what is left, so the glide slows gradually until it falls
    // within the threshold and is zeroed.
    accumulatedMovementX -= move * speedResistance;
  } else {
    accumulatedMovementX = 0;
  }
  // Caps the step below the strongest correction: at 0.02 seconds the limit is 0.18, so a move of
  // 0.3 is cut to that.
  amountMove = engine::Clamp(move, -0.9f * l, 0.9f * l);
  if (amountMove != 0) ShiftX(amountMove * speedScroll);
  CastEdges();
  Correct(l);
}

}  // namespace castra
