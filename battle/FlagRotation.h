#pragma once
#include "engine/Component.h"

namespace castra {

// Turns a flag to face the way the wind blows on the screen it is seen from: the home
// city's flags lean one way, a colony's the other; on an invasion it stays as placed.
class FlagRotation : public engine::Component {
 public:
  void Start() override;
};

}  // namespace castra
