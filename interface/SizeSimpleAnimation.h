#pragma once
#include "engine/Component.h"

namespace castra {

// Pulses its own object's scale to 1.1 and back endlessly (scaled time), from creation.
class SizeSimpleAnimation : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace castra
