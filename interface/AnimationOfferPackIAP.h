#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "interface/AnimationFallingItem.h"

namespace castra {

class SfxUIController;

// An item of an offer pack falling after its purchase: a random picture, landing on one
// line, with a buy click shortly after its fall starts. It never grants the items itself.
class AnimationOfferPackIAP : public AnimationFallingItem {
 public:
  static constexpr float kClickAfter = 0.6f;

  AnimationOfferPackIAP(engine::ui::RectTransform* item, std::vector<std::string> icons);

  std::vector<std::string> icons;
  engine::Ref<SfxUIController> sfxUIController;

 protected:
  float DrawTargetY() override { return maxDistanceCenter.y; }
  void OnCreated() override;
  void OnFallStarted() override;
};

}  // namespace castra
