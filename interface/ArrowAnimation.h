#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace castra {

// A pointing arrow that moves by `movePlusVector` and back endlessly, in unscaled time.
class ArrowAnimation : public engine::Component {
 public:
  engine::Vec3 movePlusVector{0, 20, 0};
  float moveTime = 0.5f;
  engine::Ease moveEase = engine::Ease::InOutSine;
  void Start() override;
};

}  // namespace castra
