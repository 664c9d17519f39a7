/*
 * One looping tween started in Awake does all the work, with no per-frame update.
 */
#include "interface/SizeSimpleAnimation.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace castra {

void SizeSimpleAnimation::Awake() {
  engine::Tween::Scale(gameObject(), {1.1f, 1.1f, 1.1f}, 0.3f).SetEase(engine::Ease::InOutSine).SetLoopPingPong();
}

}  // namespace castra
