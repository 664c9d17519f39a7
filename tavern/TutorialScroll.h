#pragma once
// The scroll hint's hand ("Canvas/Tutorial/CanvasTutorial_Scroll"): it appears, presses,
// drags left and fades, over and over, on unscaled time.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
}

namespace castra {

class TutorialScroll : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageHand, imageCircle;
  engine::Color colorOff{1, 1, 1, 0}, colorHandOn{1, 1, 1, 1}, colorCircleOn{1, 1, 0, 1};
  int loops = 0;

  void Start() override;

 private:
  void Loop();
  engine::Vec3 handScale_{1, 1, 1}, handPosition_{}, handRotation_{}, circleScale_{1, 1, 1};
};

}  // namespace castra
