#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "framework/LanternSignal.h"

namespace engine::ui {
class RectTransform;
}

namespace castra {

// Carries a panel (`target`) between two anchor rectangles, with its scale and optionally
// the colours of some elements, in unscaled time. At the end of either direction it tells
// its listeners and leaves the target a child of `toTransform`.
// It only ever cancels the target's own tweens.
class TweenUITransforms : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::ui::RectTransform> fromTransform, toTransform;
  std::vector<engine::Ref<engine::ui::RectTransform>> alphaFadeTargets;
  engine::Color fromColor{1, 1, 1, 1}, toColor{1, 1, 1, 1};
  float tweenFromToTime = 1;
  engine::Ease tweenFromToType = engine::Ease::InOutQuad;
  float tweenToFromTime = 1;
  engine::Ease tweenToFromType = engine::Ease::InOutQuad;
  bool tweenPosition = true;
  bool tweenScale = true;
  bool tweenAlpha = false;
  LanternSignal onTweenCompleted;

  void TweenFromTo();
  void TweenToFrom();
  void RunTween(engine::ui::RectTransform* from, engine::ui::RectTransform* to, float tweenTime,
                engine::Ease tweenType);

 private:
  void Completed();
};

}  // namespace castra
