#pragma once
// The bartender figure of the tavern: its default animation for a while, then a short
// variation, in turn, on unscaled time (also while the game is paused).
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace castra {

class TavernBartenderController : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  bool isDefault = true;
  float timer = 0;
  float timeToChange = 0;
  float timeToChangeDefault = 20;
  float timeToChangeVariation = 3;

  void Awake() override;
  void Update() override;
};

}  // namespace castra
