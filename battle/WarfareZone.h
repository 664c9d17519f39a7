#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Camera;
}

namespace castra {

class UIController;

// The aiming zone of the showers and the catapults. While the display keeps it active, a
// press on the battlefield ("Warfare" layer) puts the marker there, a drag moves it, and
// the release delivers the point once; a release or a drag off the zone cancels.
class WarfareZone : public engine::Component {
 public:
  static constexpr float kRayLength = 500.0f;
  static constexpr int kMaxHits = 4;

  bool isTouchStarted = false;
  std::string targetMarker = "Powers/TargetMarker";
  engine::Vec3 positionTarget;
  engine::Ref<engine::GameObject> markerObject;
  engine::Ref<UIController> uiController;
  int layerMask = 0;
  std::array<engine::RaycastHit, kMaxHits> hits{};
  engine::Ref<engine::Camera> cameraUsed;

  int MouseRaycast();
  engine::Vec3 GetPositionTarget() const;
  void TryDispatchTarget(bool isCanceled, engine::Vec3 target);

  void Start() override;
  void Update() override;
};

}  // namespace castra
