/*
 * Sets the limits for the inherited fall, which reads them later, in Awake and Start.
 */
#include "interface/AnimationCrystalIAP.h"

namespace castra {

AnimationCrystalIAP::AnimationCrystalIAP(engine::ui::RectTransform* crystal) : AnimationFallingItem(crystal) {
  maxDistanceCenter = {250, 20};
  minDelay = 0;
  maxDelay = 0.5f;
  tweenEaseSelected = engine::Ease::OutBounce;
  maxRotation = 70;
}

}  // namespace castra
