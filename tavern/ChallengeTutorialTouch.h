#pragma once
// The tutorial's touch hints: a hand that shows where to touch (the bow's draw is capped
// meanwhile), then, from the first draw, the power arrow for five seconds; then the dummies.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
}

namespace castra {

class ChallengeArcherBehaviour;
class ChallengeTutorialController;

class ChallengeTutorialTouch : public engine::Component {
 public:
  enum class TutorialState { TOUCH = 0, HOLD = 1, COMPLETED = 2 };

  TutorialState state = TutorialState::TOUCH;
  engine::Ref<ChallengeArcherBehaviour> challengeArcherBehaviour;
  engine::Ref<ChallengeTutorialController> challengeTutorialController;
  engine::Ref<engine::ui::Image> imageHand, imageCircle, imagePowerArrow;
  engine::Ref<engine::GameObject> powerArrowHolder;
  engine::Color colorOff{1, 1, 1, 0}, colorHandOn{1, 1, 1, 1}, colorCircleOn{1, 1, 0, 1};
  float holdCounter = 0;
  float holdTextTime = 5;

  void SetTutorialState(TutorialState s);
  void SetTutorialHold();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PauseTweens();
  void Complete();
  // One pass of the touch hint, step after step; its last step starts the next pass.
  void TouchLoop();
  engine::Vec3 handPosition_{}, handScale_{1, 1, 1}, circleScale_{1, 1, 1}, arrowPosition_{};
};

}  // namespace castra
