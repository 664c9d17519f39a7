#pragma once
// The pool demo's spawner: takes a member from its pool every `spawnTime` seconds of game
// time and sends it off with `velocity`. When the pool has none to give, it tries again
// the next frame, keeping its timer.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/LanternPool.h"

namespace castra {

class SpawnerBehaviour : public engine::Component {
 public:
  engine::Ref<LanternPool> pool;
  engine::Vec3 velocity{0, 0, 5};
  float spawnTime = 0.25f;
  float timer = 0;

  void Update() override;
};

}  // namespace castra
