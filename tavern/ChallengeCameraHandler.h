#pragma once
// Fits the mini-game's view to the screen once: the wider the screen, the narrower the
// field of view (10 at 4:3 or narrower, 7 at 2:1 or wider), so the lane always fits.
#include "engine/Component.h"

namespace castra {

class ChallengeCameraHandler : public engine::Component {
 public:
  static constexpr float ratio43 = 4.0f / 3.0f;
  static constexpr float ratio189 = 2.0f;
  float fov18_9 = 10;
  float fov4_3 = 7;

  static float FieldOfViewFor(float aspect, float fov18_9, float fov4_3);
  void Start() override;
};

}  // namespace castra
