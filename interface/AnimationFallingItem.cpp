/*
 * Runs the fall in stages: Awake draws the target and parks the item at the start height, Start
 * tweens it down, and Disappear fades it and destroys the object. Subclasses set the limits in
 * their constructors, since Awake and Start draw from them.
 */
#include "interface/AnimationFallingItem.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace castra {

float AnimationFallingItem::DrawTargetY() { return engine::Random::RangeFloat(-maxDistanceCenter.y, maxDistanceCenter.y); }

void AnimationFallingItem::Awake() {
  engine::ui::RectTransform* rt = transformCrystal.get();
  if (rt) imageCrystal = rt->GetComponent<engine::ui::Image>();
  // Comes after the image lookup and before the target is drawn, so an override can still change
  // the picture or the limits.
  OnCreated();
  const float x = engine::Random::RangeFloat(-maxDistanceCenter.x, maxDistanceCenter.x);
  targetPosition = {x, DrawTargetY()};
  targetRotation = engine::Random::RangeFloat(-maxRotation, maxRotation);
  // The x is already the final one, so the item drops straight down.
  if (rt) rt->SetAnchoredPosition({targetPosition.x, kStartHeight});
}

void AnimationFallingItem::Start() {
  fallDelay = engine::Random::RangeFloat(minDelay, maxDelay);
  engine::ui::RectTransform* rt = transformCrystal.get();
  if (!rt || engine::Tween::RunningCount() >= engine::Tween::MaxTweens() - 2) {
    engine::Destroy(gameObject());
    return;
  }
  engine::GameObject* item = rt->gameObject();
  auto move = engine::Tween::MoveAnchored(item, targetPosition, kFallTime);
  move.SetEase(tweenEaseSelected).SetDelay(fallDelay).SetOwner(this).SetOnComplete([this] { Disappear(); });
  // Towards the viewer: the negative z axis.
  engine::Tween::RotateAround(item, {0, 0, -1}, targetRotation, kFallTime)
      .SetEase(tweenEaseSelected)
      .SetDelay(fallDelay)
      .SetOwner(this);
  // With no move tween, the completion that leads to Disappear would not come, so the object goes
  // now.
  if (!move.valid()) {
    engine::Destroy(gameObject());
    return;
  }
  OnFallStarted();
}

void AnimationFallingItem::Disappear() {
  engine::Ref<engine::ui::Image> image = imageCrystal;
  auto fade = engine::Tween::Value(gameObject(), engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 0}, kFadeTime,
                                   [image](engine::Color c) {
                                     if (engine::ui::Image* i = image.get()) i->color = c;
                                   });
  fade.SetOnComplete([this] { engine::Destroy(gameObject()); });
  if (!fade.valid()) engine::Destroy(gameObject());
}

}  // namespace castra
