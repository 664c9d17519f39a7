#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/UILayer.h"
#include "progression/RewardedVideoRequest.h"

namespace castra {

class TimeController;
class UILayersController;

// The window offered after repeated defeats: a rewarded video for extra damage in the next
// wave. The game stands frozen while it is open and gets its speed back when it closes.
// It pays only a completed video; declining it lowers the defeat counter by 2.
class DamageForVideo : public engine::Component {
 public:
  // The template's panel, text and background (creation animates them).
  DamageForVideo(engine::ui::RectTransform* panel, engine::ui::Text* text, engine::ui::Image* background)
      : mainTransform(panel), textDamage(text), imageBackground(background) {}

  engine::Ref<engine::ui::RectTransform> mainTransform;
  engine::Ref<engine::ui::Text> textDamage;
  engine::Ref<engine::ui::Image> imageBackground;
  engine::Color colorBackgroundFinal{0, 0, 0, 0.6f};
  engine::Vec2 positionFinal{0, 0};
  float damageBonus = 0;  // percent
  UILayer layer;

  void ButtonPressPlayVideo();
  void ButtonPressClose();

  void Awake() override;
  void Update() override;

 private:
  void GiveReward();
  void Close();
  engine::Ref<TimeController> timeController_;
  engine::Ref<UILayersController> layers_;
  RewardedVideoRequest video_;
  bool closed_ = false;
};

}  // namespace castra
