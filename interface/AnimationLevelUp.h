#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class TweenUITransforms;

// The level-up banner: carries itself in with the tween on its object and destroys its
// object when that tween ends. It never waits for anything else.
class AnimationLevelUp : public engine::Component {
 public:
  engine::Ref<TweenUITransforms> uiTween;
  void Start() override;

 private:
  void DestroySelf();
};

}  // namespace castra
