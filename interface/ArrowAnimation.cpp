/*
 * Start takes the arrow's current position as one end of the swing, so place the arrow before
 * then.
 */
#include "interface/ArrowAnimation.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace castra {

void ArrowAnimation::Start() {
  engine::Transform& t = gameObject()->transform();
  engine::Tween::Move(gameObject(), t.position() + movePlusVector, moveTime)
      .SetEase(moveEase)
      .SetLoopPingPong()
      .SetIgnoreTimeScale(true);
}

}  // namespace castra
