#pragma once
// A target dummy's fade-in: it cannot be hit until it has fully appeared.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Collider;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace castra {

class ChallengeTargetDummySpawn : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> sprite;
  std::vector<engine::Ref<engine::Collider>> colliders;
  float spawnTime = 1;
  engine::Color colorOff{1, 1, 1, 0};
  engine::Color originalColor{1, 1, 1, 1};

  void SpawnCompleted();
  void Start() override;
};

}  // namespace castra
