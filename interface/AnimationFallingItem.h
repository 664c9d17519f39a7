#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Ease.h"

namespace castra {

// One item falling from the top of the screen after a purchase: it drops, turns, then
// fades to nothing and destroys its object, all in scaled time. When the tween pool has
// two or fewer slots free it destroys itself at once, unseen, so that falling items never
// take the last tweens from the rest of the interface.
class AnimationFallingItem : public engine::Component {
 public:
  static constexpr float kFallTime = 1.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kStartHeight = 400;

  engine::Ref<engine::ui::RectTransform> transformCrystal;
  engine::Ref<engine::ui::Image> imageCrystal;
  engine::Vec2 maxDistanceCenter{250, 20};
  float minDelay = 0;
  float maxDelay = 0.5f;
  engine::Ease tweenEaseSelected = engine::Ease::OutBounce;
  float maxRotation = 70;
  engine::Vec2 targetPosition{};
  float targetRotation = 0;
  float fallDelay = 0;  // drawn when the fall starts

  void Awake() override;
  void Start() override;

 protected:
  explicit AnimationFallingItem(engine::ui::RectTransform* crystal) : transformCrystal(crystal) {}
  virtual float DrawTargetY();
  virtual void OnCreated() {}
  virtual void OnFallStarted() {}

 private:
  void Disappear();
};

}  // namespace castra
