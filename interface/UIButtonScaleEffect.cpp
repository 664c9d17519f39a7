/*
 * Tweens the target between its resting scale and a slightly larger one. Both goals come from the
 * scale recorded in Start, not the current one, so interrupted presses don't add up.
 */
#include "interface/UIButtonScaleEffect.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace castra {

void UIButtonScaleEffect::Start() {
  if (engine::GameObject* t = targetObject.get()) originalScale = t->transform().localScale();
}

void UIButtonScaleEffect::ScaleTo(engine::Vec3 scale) {
  if (engine::GameObject* t = targetObject.get())
    engine::Tween::Scale(t, scale, kScaleTime).SetIgnoreTimeScale(true);
}

void UIButtonScaleEffect::OnPointerDown(engine::ui::PointerEventData&) {
  // Added, not multiplied: with 0.1, a resting 1 becomes 1.1 and 2 becomes 2.1.
  ScaleTo({originalScale.x + scaleAddValue, originalScale.y + scaleAddValue, originalScale.z});
}

void UIButtonScaleEffect::OnPointerUp(engine::ui::PointerEventData&) { ScaleTo(originalScale); }
void UIButtonScaleEffect::OnPointerExit(engine::ui::PointerEventData&) { ScaleTo(originalScale); }

}  // namespace castra
