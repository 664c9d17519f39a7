/*
 * Plays a looping hand gesture as a chain of tweens. Start records the pose the images were given
 * and hands over to Loop, which restores it and starts the press; the circle's scaling leads to
 * the drag, the drag to the fade, and the fade back to Loop. If either image is missing when Loop
 * runs, the chain ends there.
 */
#include "tavern/TutorialScroll.h"

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace castra {

using engine::Tween;

void TutorialScroll::Start() {
  if (imageHand) {
    handScale_ = imageHand->transform().localScale();
    handPosition_ = imageHand->transform().localPosition();
    handRotation_ = imageHand->transform().localEulerAngles();
  }
  if (imageCircle) circleScale_ = imageCircle->transform().localScale();
  Loop();
}

void TutorialScroll::Loop() {
  if (!imageHand || !imageCircle) return;
  ++loops;
  engine::GameObject* hand = imageHand->gameObject();
  engine::GameObject* circle = imageCircle->gameObject();
  imageHand->color = colorOff;
  imageCircle->color = colorOff;
  // The last round left the hand 400 units to the left, so without this reset the next drag would
  // start there.
  hand->transform().SetLocalPosition(handPosition_);
  hand->transform().SetLocalEulerAngles(handRotation_);
  hand->transform().SetLocalScale(handScale_ * 1.2f);
  circle->transform().SetLocalScale(circleScale_);
  Tween::Color(imageHand.get(), colorHandOn, 0.4f).SetIgnoreTimeScale(true);
  Tween::Scale(hand, handScale_, 0.5f).SetEase(engine::Ease::InOutSine).SetIgnoreTimeScale(true);
  Tween::Color(imageCircle.get(), colorCircleOn, 0.375f).SetEase(engine::Ease::InOutSine).SetLoopPingPong(1).SetIgnoreTimeScale(true);
  // This tween outlasts the others of the press and so paces the round: 0.75 s, then 1.5 s of drag
  // and 0.5 s of fade, 2.75 s in all.
  Tween::Scale(circle, {1, 1, 1}, 0.75f).SetEase(engine::Ease::InOutSine).SetIgnoreTimeScale(true).SetOnComplete([this, hand] {
    Tween::MoveLocal(hand, handPosition_ + engine::Vec3{-400, 0, 0}, 1.5f)
        .SetEase(engine::Ease::OutSine)
        .SetIgnoreTimeScale(true)
        .SetOnComplete([this] {
          if (!imageHand) return;
          Tween::Color(imageHand.get(), colorOff, 0.5f).SetEase(engine::Ease::InOutSine).SetIgnoreTimeScale(true).SetOnComplete([this] {
            Loop();
          });
        });
  });
}

}  // namespace castra
