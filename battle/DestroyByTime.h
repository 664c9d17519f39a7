#pragma once
#include "engine/Component.h"

namespace castra {

// Removes its object once it has lived `destroyTime` seconds of scaled time (effects,
// debris); a frozen game keeps it.
class DestroyByTime : public engine::Component {
 public:
  DestroyByTime() = default;
  explicit DestroyByTime(float seconds) : destroyTime(seconds) {}

  float counter = 0;
  float destroyTime = 1.0f;

  void Update() override;
};

}  // namespace castra
