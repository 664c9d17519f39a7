#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace castra {

// Turns its object steadily about its own axes (windmills, wheels), in scaled time, so a
// frozen game stands still.
class RotateBehaviour : public engine::Component {
 public:
  RotateBehaviour() = default;
  explicit RotateBehaviour(engine::Vec3 amount) : RotationAmount(amount) {}

  engine::Vec3 RotationAmount;  // degrees per second about the local x, y and z axes

  void FixedUpdate() override;
};

}  // namespace castra
