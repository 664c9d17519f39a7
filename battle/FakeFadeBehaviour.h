#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class BattleSprite;

// Makes a sprite's own material pulse: its "_FadeTime" follows sin(game time × speed) + 1,
// between 0 and 2, in scaled time.
class FakeFadeBehaviour : public engine::Component {
 public:
  FakeFadeBehaviour() = default;
  explicit FakeFadeBehaviour(float speed) : velocityModifier(speed) {}

  float velocityModifier = 1.0f;
  engine::Ref<BattleSprite> spriteRenderer;
  // The material is the sprite's first, its own copy.

  void Start() override;
  void Update() override;
};

}  // namespace castra
