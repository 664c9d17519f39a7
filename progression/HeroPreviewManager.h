#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace castra {

class HeroUnitData;

// The stage beside the heroes window: the selected hero (on its horse for the commander),
// its shadow, and the escort figures its level has unlocked, dressed as the unit kind's
// current technology tier; locked figures are tinted. It only arranges the stage.
class HeroPreviewManager : public engine::Component {
 public:
  // Animation sets by escort kind, one per technology tier (the last serves higher tiers).
  std::vector<std::string> meleeAnimator{"Animations/Soldier_Melee"}, rangedAnimator{"Animations/Soldier_Ranged"},
      spearAnimator{"Animations/Soldier_Melee"}, mountedAnimator{"Animations/Soldier_Mounted"},
      horseAnimator{"Animations/Horse"};
  engine::Ref<engine::GameObject> heroHorse, heroAnimator, heroShadow, horseContainer;
  std::vector<engine::Ref<engine::GameObject>> soldiers, horses;
  engine::Color soldierLockedColor{0.2f, 0.2f, 0.2f, 1};
  const HeroUnitData* heroData = nullptr;

  void RefreshPreview(const HeroUnitData* heroUnitData);
  // Escort figures drawn unlocked (white) at the last refresh.
  int unlockedFigures() const { return unlockedFigures_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  int unlockedFigures_ = 0;
};

}  // namespace castra
