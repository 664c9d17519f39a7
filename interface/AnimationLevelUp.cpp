/*
 * Subscribes to the tween's completion before starting it, so that an immediate end is not missed;
 * when no tween is found, the object is destroyed at once.
 */
#include "interface/AnimationLevelUp.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "interface/TweenUITransforms.h"

namespace castra {

void AnimationLevelUp::Start() {
  if (!uiTween) uiTween = GetComponent<TweenUITransforms>();
  TweenUITransforms* tween = uiTween.get();
  if (!tween) {
    engine::Destroy(gameObject());
    return;
  }
  tween->onTweenCompleted.AddSingleCallback(this, &AnimationLevelUp::DestroySelf);
  tween->TweenFromTo();
}

void AnimationLevelUp::DestroySelf() { engine::Destroy(gameObject()); }

}  // namespace castra
