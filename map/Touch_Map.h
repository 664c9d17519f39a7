#pragma once
// The world map's camera under the fingers: one finger pans (faster when zoomed out), two
// pinch the orthographic size within its limits, and every frame the view is pushed back
// inside the map's bounds. With a window open the camera stays where it is. It remembers
// where the next map opens: at the start from home, where the player left it after a
// battle started from a city.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace castra {

class UILayersController;

class Touch_Map : public engine::Component {
 public:
  static inline const engine::Vec3 InitialCameraPosition{10, 1, -100};
  static inline engine::Vec3 LastPositionCamera{0, 0, 0};

  float moveSpeedMin = 10.0f;
  float moveSpeedMax = 40.0f;
  float zoomSpeed = 8.0f;
  float zoomMin = 3.0f;
  // Keeps a 16:9 view inside the map's 38.8 x 21 bounds.
  float zoomMax = 10.0f;
  engine::Ref<engine::Camera> myCamera;

  static void ResetCameraPosition() { LastPositionCamera = InitialCameraPosition; }
  void SaveCameraPosition();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void KeepInBounds(engine::Camera& camera);

  int touchIndex_ = -1;
  float startX_ = 0, startY_ = 0;
  engine::Ref<UILayersController> layers_;
};

}  // namespace castra
