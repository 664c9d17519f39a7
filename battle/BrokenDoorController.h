#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Rigidbody;
}

namespace castra {

// The broken gate's pieces: each gets one push away from the wall before its first frame,
// so the door falls apart. It never pushes twice.
class BrokenDoorController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rigidBodiesArray;
  float forceExplosionFrom = 150.0f;
  float forceExplosionTo = 300.0f;

  void Start() override;
};

}  // namespace castra
