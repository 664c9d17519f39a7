#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace castra {

// One gem flying to the gem counter after a pay-out: it pops up near the centre, shrinks
// on its way to the counter, refreshes the counter and destroys its object, in scaled
// time. It never grants the gem itself.
class AnimationVictoryMap : public engine::Component {
 public:
  static constexpr float kPopTime = 0.8f;
  static constexpr float kFlyTime = 0.5f;

  explicit AnimationVictoryMap(engine::ui::RectTransform* crystal) : transformCrystal(crystal) {}

  engine::Ref<engine::ui::RectTransform> transformCrystal;

  void Awake() override;
  void Start() override;

 private:
  void Fly();
  void Arrived();
};

}  // namespace castra
