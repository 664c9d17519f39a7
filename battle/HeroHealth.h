#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace castra {

class BattleSprite;
class CohortSoldier;

// A hero's own health bar: it follows the hero's figure and shows the hero's health
// against the health it had when the battle started. Once the hero has fallen the bar is
// switched off for good.
class HeroHealth : public engine::Component {
 public:
  engine::Ref<engine::GameObject> healthBarFrontTransform;  // the fill
  engine::Ref<BattleSprite> healthBarFrontRenderer;
  engine::Ref<engine::GameObject> heroTransform;  // the hero's figure
  engine::Ref<CohortSoldier> mySoldier;
  // Placement examples: 0 on the home screens, 1 on the invasion and colony screens.
  std::array<engine::Ref<engine::GameObject>, 2> transformHealthExample;
  float initialHP = 0;
  engine::Vec3 initialPosition;

  // The fill's share of its full width now.
  float fillShare() const;

  // The creation step, once its parts are wired (the template calls it; Start does when
  // nobody did).
  void Initialize();

  void Start() override;
  void Update() override;

 private:
  bool initialized_ = false;
};

}  // namespace castra
