#pragma once
// The mini-game's templates, windows and effects, registered under their resource paths:
// the arrow, the enemies by type (siege engines by faction), the two target dummies, the
// hit effects, the pause and lose windows and the victory banner.
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace castra {

class ChallengeResources {
 public:
  static void Register();
  // How the desktop view shows a piece of the lane (it has no pictures): a side-view box.
  static void Mark(engine::GameObject* go, engine::Color c, engine::Vec2 size, int order);
  // Layout of the lane (world units): the archer stands left, enemies come from the right.
  static constexpr float kArcherX = 0.0f;
  static constexpr float kArrowSpawnHeight = 1.6f;
  static constexpr float kBarrierX = 1.5f;
  static constexpr float kSpawnX = 12.5f;
  static constexpr float kDummyX = 7.5f;
};

}  // namespace castra
