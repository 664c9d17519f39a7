/*
 * Turns the general's figure to suit the current screen once at start, then plays and counts an
 * order animation on each GiveOrder call.
 */
#include "battle/WallGeneral.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "game/MainController.h"

namespace castra {

void WallGeneral::Start() {
  engine::GameObject* sprite = mySpriteTransform.get();
  if (!sprite) return;
  // The figure's x and z angles are kept; only y is replaced, and screens not listed leave it as
  // it is.
  const engine::Vec3 e = sprite->transform().localEulerAngles();
  switch (MainController::worldScreen) {
    case WorldScreen::Upgrade: sprite->transform().SetLocalEulerAngles({e.x, 340, e.z}); break;
    case WorldScreen::Defend: sprite->transform().SetLocalEulerAngles({e.x, 20, e.z}); break;
    case WorldScreen::Attack:
      sprite->transform().SetLocalEulerAngles({e.x, 200, e.z});
      sortingOrder = 3;
      break;
    default: break;
  }
}

void WallGeneral::GiveOrder() {
  ++orders_;
  if (engine::Animator* a = myAnimator.get()) a->SetTrigger("Order");
}

}  // namespace castra
