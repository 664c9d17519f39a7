/*
 * Plays the touch hints as a small state machine. SetTutorialState cancels the running tweens,
 * then sets up the new stage: TOUCH loops the hand and circle, and a bow start reported by the
 * archer moves it to HOLD, where Update counts the seconds. When they run out, Complete asks the
 * tutorial controller for the first dummy and destroys this object.
 */
#include "tavern/ChallengeTutorialTouch.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeTutorialController.h"

namespace castra {

using engine::Tween;

void ChallengeTutorialTouch::Start() {
  if (imageHand) {
    handPosition_ = imageHand->transform().localPosition();
    handScale_ = imageHand->transform().localScale();
  }
  if (imageCircle) circleScale_ = imageCircle->transform().localScale();
  if (imagePowerArrow) arrowPosition_ = imagePowerArrow->transform().localPosition();
  if (powerArrowHolder) powerArrowHolder->SetActive(false);
  // Comes after the rest poses are saved, because the touch stage at once enlarges the hand to 1.2
  // times its scale.
  SetTutorialState(state);
  if (challengeArcherBehaviour) challengeArcherBehaviour->onBowStart.AddCallback(this, &ChallengeTutorialTouch::SetTutorialHold);
}

void ChallengeTutorialTouch::OnDestroy() {
  if (challengeArcherBehaviour) {
    // The hints may be destroyed while still in the touch stage, which must not leave the archer's
    // power off.
    challengeArcherBehaviour->tutorialPowerOff = false;
    challengeArcherBehaviour->onBowStart.RemoveCallback(this, &ChallengeTutorialTouch::SetTutorialHold, true);
  }
}

void ChallengeTutorialTouch::PauseTweens() {
  for (auto* img : {imageHand.get(), imageCircle.get(), imagePowerArrow.get()})
    if (img) Tween::CancelAll(img->gameObject());
}

void ChallengeTutorialTouch::SetTutorialHold() {
  // Every draw in the hold stage restarts its animation, never its clock.
  if (state != TutorialState::COMPLETED) SetTutorialState(TutorialState::HOLD);
}

void ChallengeTutorialTouch::SetTutorialState(TutorialState s) {
  PauseTweens();
  state = s;
  switch (s) {
    case TutorialState::TOUCH:
      if (challengeArcherBehaviour) challengeArcherBehaviour->tutorialPowerOff = true;
      TouchLoop();
      break;
    case TutorialState::HOLD:
      if (challengeArcherBehaviour) challengeArcherBehaviour->tutorialPowerOff = false;
      if (powerArrowHolder) powerArrowHolder->SetActive(true);
      if (imageHand) {
        imageHand->color = colorOff;
        imageHand->transform().SetLocalScale(handScale_);
      }
      if (imageCircle) imageCircle->color = colorOff;
      if (imagePowerArrow) {
        // A swing cancelled by a new draw can leave the arrow partway down; the reset makes the
        // next one start from the top.
        imagePowerArrow->transform().SetLocalPosition(arrowPosition_);
        Tween::MoveLocal(imagePowerArrow->gameObject(), arrowPosition_ + engine::Vec3{0, -10, 0}, 0.4f)
            .SetLoopPingPong()
            .SetIgnoreTimeScale(true);
      }
      break;
    case TutorialState::COMPLETED: Complete(); break;
  }
}

// Each step starts the next from its completion callback: 0.4 seconds to show the hand, 0.5 to
// shrink it to its normal scale and 0.75 for the circle, about 1.65 a pass.
void ChallengeTutorialTouch::TouchLoop() {
  engine::ui::Image* hand = imageHand.get();
  engine::ui::Image* circle = imageCircle.get();
  if (powerArrowHolder) powerArrowHolder->SetActive(false);
  if (!hand || !circle) return;  // nothing to show the touch with
  hand->color = colorOff;
  circle->color = colorOff;
  hand->transform().SetLocalPosition(handPosition_);
  hand->transform().SetLocalScale(handScale_ * 1.2f);
  circle->transform().SetLocalScale(circleScale_);
  Tween::Color(hand, colorHandOn, 0.4f).SetIgnoreTimeScale(true).SetOwner(this).SetOnComplete([this] {
    engine::ui::Image* h = imageHand.get();
    // The stage may have changed while the tween ran, so the callbacks check it again before going
    // on.
    if (!h || state != TutorialState::TOUCH) return;
    Tween::Scale(h->gameObject(), handScale_, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetIgnoreTimeScale(true)
        .SetOwner(this)
        .SetOnComplete([this] {
          engine::ui::Image* c = imageCircle.get();
          if (!c || state != TutorialState::TOUCH) return;
          // Takes half the 0.75 seconds of the scale below; that scale, not this colour, starts
          // the next pass.
          Tween::Color(c, colorCircleOn, 0.375f).SetEase(engine::Ease::InOutSine).SetLoopPingPong(1).SetIgnoreTimeScale(true);
          Tween::Scale(c->gameObject(), {1, 1, 1}, 0.75f)
              .SetEase(engine::Ease::InOutSine)
              .SetIgnoreTimeScale(true)
              .SetOwner(this)
              .SetOnComplete([this] {
                if (state == TutorialState::TOUCH) TouchLoop();
              });
        });
  });
}

void ChallengeTutorialTouch::Update() {
  if (state != TutorialState::HOLD) return;
  // Unscaled like the tweens, so it also counts while game time is slowed or stopped.
  holdCounter += engine::Time::unscaledDeltaTime();
  if (holdCounter > holdTextTime) {
    PauseTweens();
    // Set first, so that SetTutorialHold ignores a draw arriving before the object is gone.
    state = TutorialState::COMPLETED;
    Complete();
  }
}

void ChallengeTutorialTouch::Complete() {
  if (challengeTutorialController) challengeTutorialController->StartDummyTutorial();
  engine::Destroy(gameObject());
}

}  // namespace castra
