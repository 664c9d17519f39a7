/*
 * Carries a target from one rectangle to another, or back, by position, scale and colour. Either
 * direction first cancels the target's running tweens; RunTween then puts the target at the start
 * and launches the tweens that are switched on, all with the same duration and in unscaled time.
 * When the last one started ends, Completed tells the listeners and reparents the target.
 */
#include "interface/TweenUITransforms.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace castra {

void TweenUITransforms::TweenFromTo() {
  if (engine::GameObject* t = target.get()) engine::Tween::CancelAll(t);
  RunTween(fromTransform.get(), toTransform.get(), tweenFromToTime, tweenFromToType);
}

void TweenUITransforms::TweenToFrom() {
  if (engine::GameObject* t = target.get()) engine::Tween::CancelAll(t);
  RunTween(toTransform.get(), fromTransform.get(), tweenToFromTime, tweenToFromType);
}

void TweenUITransforms::RunTween(engine::ui::RectTransform* from, engine::ui::RectTransform* to, float tweenTime,
                                 engine::Ease tweenType) {
  engine::GameObject* go = target.get();
  if (!go || !from || !to) return;
  go->transform().SetPosition(from->transform().position());
  go->SetParent(from->gameObject(), true);

  engine::TweenHandle last;
  auto style = [&](engine::TweenHandle h) {
    h.SetEase(tweenType).SetIgnoreTimeScale(true).SetOwner(this);
    // A refused tween is skipped, so it cannot take the completion with it.
    if (h.valid()) last = h;
  };
  // The tween gets the difference, not the end position: from (10, 20) to (110, 50) it is (100,
  // 30).
  if (tweenPosition) style(engine::Tween::MoveAnchored(go, to->anchoredPosition() - from->anchoredPosition(), tweenTime));
  if (tweenScale) style(engine::Tween::Scale(go, to->transform().localScale(), tweenTime));
  if (tweenAlpha) {
    for (auto& ref : alphaFadeTargets) {
      engine::ui::RectTransform* rt = ref.get();
      if (!rt) continue;
      if (auto* image = rt->GetComponent<engine::ui::Image>()) {
        // Set at once, so the fade starts from fromColor whatever an earlier run left behind.
        image->color = fromColor;
        style(engine::Tween::Color(image, toColor, tweenTime));
      }
      if (auto* text = rt->GetComponent<engine::ui::Text>()) {
        text->color = fromColor;
        style(engine::Tween::Color(text, toColor, tweenTime));
      }
    }
  }
  // The last tween started carries the completion; with none started nothing completes.
  if (last.valid()) last.SetOnComplete([this] { Completed(); });
}

void TweenUITransforms::Completed() {
  // Taken before the dispatch, so that the test after it does not touch a member of a destroyed
  // object.
  engine::Ref<TweenUITransforms> self(this);
  onTweenCompleted.Dispatch();
  if (!self) return;  // a listener destroyed us at once
  // toTransform in both directions: the way back ends under it too.
  engine::GameObject* go = target.get();
  engine::ui::RectTransform* to = toTransform.get();
  if (go && to) go->SetParent(to->gameObject(), true);
}

}  // namespace castra
