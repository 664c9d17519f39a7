#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/RewardedVideoRequest.h"

namespace castra {

// The banner after a home wave that pays money for a rewarded video. It pays only when
// the video is reported completed, and it goes away once the video stops, paid or not.
// It never decides when it is offered (the flow does).
class MoneyForVideo : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textMoneyReward;
  engine::Ref<engine::ui::RectTransform> mainTransform;
  engine::Vec2 positionShown{0, 0};
  engine::Vec2 positionHidden{0, -150};

  // Shows the amount of the current wave and slides the banner in.
  void SetData();
  void ButtonPressPlayVideo();
  void HideButton();
  void UnhideButton();

  void Start() override;
  void Update() override;

 private:
  void GiveReward();
  void Slide(engine::Vec2 to, float time);
  RewardedVideoRequest video_;
};

}  // namespace castra
