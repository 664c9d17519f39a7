#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

// The defeat banner: it fades in, stays a moment, fades out and removes itself, in
// unscaled time. It is no window and takes no slot.
class MessageLose : public engine::Component {
 public:
  engine::Ease appearEaseAnimation = engine::Ease::InOutSine;
  float animationAppearTime = 0.5f;
  float animationDelayTime = 0.5f;
  engine::Ease dessappearEaseAnimation = engine::Ease::InOutSine;
  float animationDessappearTime = 0.5f;
  engine::Ref<engine::ui::Image> imageBackground, imageSkull, imageBow;
  engine::Ref<engine::ui::Text> textDefeat;
  engine::Color colorOff{0, 0, 0, 0};
  engine::Color colorOn{1, 1, 1, 1};

  // Starts the banner; its resource calls it once its parts are in place.
  void Appear();

 private:
  void Write(engine::Color c);
};

}  // namespace castra
