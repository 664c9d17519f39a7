#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace castra {

// The victory banner: it fades in with its two swords sliding in from above, and, unless
// told to stay, fades out and removes itself. It runs in unscaled time, so it plays the
// same while the game is frozen or fast; it is no window and takes no slot.
class MessageWin : public engine::Component {
 public:
  std::array<engine::Vec2, 2> positionFinalSword{};
  engine::Color colorOff{0, 0, 0, 0};
  engine::Color colorOn{1, 1, 1, 1};
  engine::Color colorBlackOn{0, 0, 0, 0.5f};
  engine::Ref<engine::ui::Image> imageBackgroundWindow;  // optional
  engine::Ref<engine::ui::Image> imageBackground;
  engine::Ref<engine::ui::Image> imageSwordATop, imageSwordABottom, imageSwordBTop, imageSwordBBottom;
  engine::Ref<engine::ui::RectTransform> transformSwordA, transformSwordB;
  engine::Ref<engine::ui::Text> textWin;  // optional
  engine::Ref<engine::Animator> animatorBackground;
  bool disapear = true;

  // Starts the banner; its resource calls it once its parts are in place.
  void Appear();

 private:
  void Write(engine::Color c);
  void Disappear();
};

}  // namespace castra
