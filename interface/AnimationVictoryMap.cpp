/*
 * Plays one gem's flight as a chain in which a finished scale tween starts the next stage. Awake
 * makes the gem tiny and scatters it, Start pops it up, Fly sends it towards a point chosen by
 * scene, and Arrived ends it.
 */
#include "interface/AnimationVictoryMap.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanternInjector.h"
#include "interface/UIGemCounter.h"

namespace castra {

void AnimationVictoryMap::Awake() {
  engine::ui::RectTransform* rt = transformCrystal.get();
  if (!rt) return;
  rt->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  const float x = engine::Random::RangeFloat(-100, 100);
  const float y = engine::Random::RangeFloat(-100, 100);
  rt->SetAnchoredPosition({x, y});
}

void AnimationVictoryMap::Start() {
  engine::ui::RectTransform* rt = transformCrystal.get();
  // A missing transform gives an empty handle, which fails the validity check below and goes
  // straight to Arrived.
  auto pop = rt ? engine::Tween::Scale(rt->gameObject(), {2, 2, 2}, kPopTime) : engine::TweenHandle{};
  pop.SetEase(engine::Ease::OutElastic).SetOwner(this).SetOnComplete([this] { Fly(); });
  if (!pop.valid()) Arrived();
}

void AnimationVictoryMap::Fly() {
  engine::ui::RectTransform* rt = transformCrystal.get();
  if (!rt) return;
  const std::string& scene = world().scenes().activeSceneName();
  // The target depends on the scene: right in MainScene, left in MapScene, the anchor point
  // elsewhere.
  const engine::Vec2 to = scene == "MainScene" ? engine::Vec2{400, 220}
                          : scene == "MapScene" ? engine::Vec2{-400, 220}
                                                : engine::Vec2{0, 0};
  auto shrink = engine::Tween::Scale(rt->gameObject(), {0.5f, 0.5f, 0.5f}, kFlyTime);
  // The shrink alone reports the arrival; the move has the same duration, so Arrived is not called
  // twice.
  shrink.SetEase(engine::Ease::OutSine).SetOwner(this).SetOnComplete([this] { Arrived(); });
  engine::Tween::MoveAnchored(rt->gameObject(), to, kFlyTime).SetEase(engine::Ease::OutSine).SetOwner(this);
  if (!shrink.valid()) Arrived();
}

void AnimationVictoryMap::Arrived() {
  const std::string& scene = world().scenes().activeSceneName();
  if (scene == "MainScene" || scene == "MapScene")
    if (UIGemCounter* counter = LanternInjector::the().InjectInstance<UIGemCounter>()) counter->UpdateUIGems(true);
  engine::Destroy(gameObject());
}

}  // namespace castra
