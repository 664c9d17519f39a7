/*
 * Turns a press, drag and release into a ground point for the catapult or power being aimed.
 * Update casts a ray through the pointer, and MouseRaycast leaves its results in hits, which
 * GetPositionTarget then reads. TryDispatchTarget ends the gesture, removes the marker and reports
 * to the UIController.
 */
#include "battle/WarfareZone.h"

#include "battle/BattleTags.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "ui/UIController.h"

namespace castra {

using engine::Vec3;

void WarfareZone::Start() {
  layerMask = engine::LayerMask::GetMask("Warfare");
  const bool home = IsHomeScreen(MainController::worldScreen);
  cameraUsed = engine::Camera::FindWithTag(home ? tags::kCameraDefence : tags::kCameraAttack);
  if (!uiController) uiController = LanternInjector::the().InjectInstance<UIController>();
}

int WarfareZone::MouseRaycast() {
  engine::Camera* cam = cameraUsed.get();
  // Looks the camera up again if it was missing at Start or has since been destroyed; without one
  // the result is 0, the same as a miss.
  if (!cam) {
    const bool home = IsHomeScreen(MainController::worldScreen);
    cameraUsed = engine::Camera::FindWithTag(home ? tags::kCameraDefence : tags::kCameraAttack);
    cam = cameraUsed.get();
    if (!cam) return 0;
  }
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  return engine::Physics::RaycastNonAlloc(ray, hits.data(), kMaxHits, kRayLength, layerMask);
}

// Valid only right after MouseRaycast returned more than 0, because hits keeps old data after a
// miss. The height is fixed at 0.05 whatever the ray struck.
Vec3 WarfareZone::GetPositionTarget() const { return {hits[0].point.x, 0.05f, hits[0].point.z}; }

void WarfareZone::TryDispatchTarget(bool isCanceled, Vec3 target) {
  // The marker and the touch flag are cleared before the UI is looked up, so the gesture ends even
  // when there is no UI to tell.
  if (engine::GameObject* m = markerObject.get()) engine::Destroy(m);
  markerObject = nullptr;
  isTouchStarted = false;
  UIController* ui = uiController.get();
  if (!ui) return;
  if (UIController::IsShootingCatapult)
    ui->FinishedCatapultShoot(isCanceled, target);
  else if (UIController::IsShootingPower)
    ui->FinishedPowerShoot(isCanceled, target);
}

void WarfareZone::Update() {
  if (engine::Input::GetMouseButtonDown() && MouseRaycast() > 0) {
    positionTarget = GetPositionTarget();
    // Removes a marker left from an earlier press, so that one at most is on the field.
    if (engine::GameObject* old = markerObject.get()) engine::Destroy(old);
    markerObject = engine::Resources::Instantiate(targetMarker);
    if (engine::GameObject* m = markerObject.get()) {
      m->transform().SetPosition(positionTarget);
      m->transform().SetRotation(engine::Quat::Euler(90, 0, 0));
    }
    isTouchStarted = true;
  } else if (engine::Input::GetMouseButtonUp()) {
    if (isTouchStarted && MouseRaycast() > 0) TryDispatchTarget(false, GetPositionTarget());
    TryDispatchTarget(true, {});
  }
  // A release has cleared the flag by now, so only a press still held goes on to move the marker.
  if (!isTouchStarted) return;
  if (MouseRaycast() <= 0) {
    TryDispatchTarget(true, {});
    return;
  }
  positionTarget = GetPositionTarget();
  if (engine::GameObject* m = markerObject.get()) m->transform().SetPosition(positionTarget);
}

}  // namespace castra
