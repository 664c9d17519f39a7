/*
 * Turns touches into camera movement. Awake restores the position kept in a static, which outlives
 * the component, and Start fetches the layer controller; each Update then applies a drag or a
 * pinch and finishes with KeepInBounds. SaveCameraPosition must run while the camera still exists
 * for the next map to open at the same place.
 */
#include "map/Touch_Map.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"
#include "map/WorldMapData.h"

namespace castra {

void Touch_Map::Awake() {
  if (!myCamera) myCamera = GetComponent<engine::Camera>();
  if (engine::Camera* c = myCamera.get()) c->transform().SetPosition(LastPositionCamera);
  LanternInjector::the().SetObject<Touch_Map>(this);
}

void Touch_Map::Start() { layers_ = LanternInjector::the().InjectInstance<UILayersController>(); }

void Touch_Map::OnDestroy() {
  // Another map may have registered itself meanwhile; its entry must stay.
  if (LanternInjector::the().InjectInstance<Touch_Map>() == this) LanternInjector::the().RemoveObject<Touch_Map>();
}

void Touch_Map::SaveCameraPosition() {
  if (engine::Camera* c = myCamera.get()) LastPositionCamera = c->transform().position();
}

void Touch_Map::Update() {
  engine::Camera* camera = myCamera.get();
  if (!camera) return;
  if (UILayersController* layers = layers_.get(); layers && !layers->onBaseLayer()) return;
  const float dt = world().time().deltaTime;
  const engine::Vec2 screen = camera->pixelSize();
  const int touches = engine::Input::touchCount();
  if (touches == 1) {
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
      startX_ = t.position.x;
      startY_ = t.position.y;
      touchIndex_ = t.fingerId;
    } else if (t.phase == engine::TouchPhase::Moved && t.fingerId == touchIndex_) {
      const float span = zoomMax - zoomMin;
      // 0 at the widest zoom, 1 at the closest. With the default limits, size 6.5 gives 0.5 and a
      // speed of 25, halfway between 40 and 10.
      const float k = span > 0 ? (zoomMax - camera->orthographicSize) / span : 0.0f;
      const float speed = moveSpeedMax + (moveSpeedMin - moveSpeedMax) * std::clamp(k, 0.0f, 1.0f);
      engine::Vec3 p = camera->transform().localPosition();
      // Start minus current position: a finger moving right sends the camera left, so the map
      // follows the finger.
      if (startX_ != t.position.x && screen.x > 0) p.x += (startX_ - t.position.x) / screen.x * speed * dt;
      if (startY_ != t.position.y && screen.y > 0) p.y += (startY_ - t.position.y) / screen.y * speed * dt;
      camera->transform().SetLocalPosition(p);
      // Moves the start along, so the next event adds only its own step.
      startX_ = t.position.x;
      startY_ = t.position.y;
    } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
      touchIndex_ = -1;
      startX_ = startY_ = 0;
    }
  } else if (touches == 2) {
    // Ends the drag, so the finger left after a pinch does not pan until it touches anew.
    touchIndex_ = -1;
    startX_ = startY_ = 0;
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    const engine::Vec2 was = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
    const engine::Vec2 is = a.position - b.position;
    const float before = std::hypot(was.x, was.y);
    const float now = std::hypot(is.x, is.y);
    float& size = camera->orthographicSize;
    // Only the direction of the pinch counts; the rate is fixed, 0.16 for a 0.02 s frame. The
    // clamp below catches the overshoot.
    if (before > now && size < zoomMax) size += zoomSpeed * dt;
    else if (before < now && size > zoomMin) size -= zoomSpeed * dt;
    size = std::clamp(size, zoomMin, zoomMax);
  }
  KeepInBounds(*camera);
}

void Touch_Map::KeepInBounds(engine::Camera& camera) {
  const engine::Vec3 bottomLeft = camera.ViewportPointToRay({0, 0}).origin;
  const engine::Vec3 topRight = camera.ViewportPointToRay({1, 1}).origin;
  constexpr float w = WorldMapData::kHalfWidth, h = WorldMapData::kHalfHeight;
  engine::Vec3 p = camera.transform().position();
  // Shifts by exactly the overhang: a left edge 1.6 outside moves the camera 1.6 right. Only one
  // side per axis is corrected.
  if (bottomLeft.x < -w) p.x += -w - bottomLeft.x;
  else if (topRight.x > w) p.x -= topRight.x - w;
  if (topRight.y > h) p.y -= topRight.y - h;
  else if (bottomLeft.y < -h) p.y += -h - bottomLeft.y;
  camera.transform().SetPosition(p);
}

}  // namespace castra
