#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace castra {

// Tilts its own element's colour to `colorTilt` and back endlessly, in unscaled time.
class ColorTiltSimpleAnimation : public engine::Component {
 public:
  float timeTilt = 1;
  engine::Color colorTilt{1, 1, 1, 0};
  engine::Ref<engine::ui::RectTransform> myTransform;
  void Start() override;
};

}  // namespace castra
