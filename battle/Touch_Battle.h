#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
}

namespace castra {

class UIController;

// The battle camera: it picks the camera of the screen (defence at home, attack on the
// invasion and colony screens), plays the opening pan of the invasion and colony screens,
// lets one finger pan the view along x with a glide, keeps the view between the limits
// the backdrop's colliders give, and moves the home camera on request. The pans run in
// unscaled time; the drag limit and the edge corrections follow the game's speed, so a
// frozen game does not move the view.
class Touch_Battle : public engine::Component {
 public:
  bool isTouchingBackground = false;
  engine::Ref<engine::GameObject> cameraTransform;
  engine::Ref<engine::Camera> activeCamera, disabledCamera;
  int layerMask = 0;
  std::vector<engine::Ref<engine::ui::Canvas>> canvasCheck;
  float accumulatedMovementX = 0;
  float accumulatedThreshold = 0.001f;
  float speedScroll = 7.5f;
  float speedResistance = 5.5f;
  float amountMove = 0;
  float cameraEdgeLeft = 0;
  float cameraEdgeRight = 0;
  engine::Ref<UIController> uiController;

  // Bound to the battlefield background's press (true) and release (false).
  void TouchingBackground(bool touching) { isTouchingBackground = touching; }
  // Home screens only: pans the defence camera to x (at least 50).
  void MoveCameraToPosition(float position = 56);
  bool openingPanDone() const { return panDone_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Drag();
  void CastEdges();
  void Correct(float l);
  void ShiftX(float dx);

  bool panDone_ = false;
  bool edgesCast_ = false;
  engine::Vec3 castFrom_;
  engine::Quat castTurn_;
  engine::Vec2 castScreen_;
};

}  // namespace castra
