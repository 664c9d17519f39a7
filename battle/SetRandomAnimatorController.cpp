/*
 * Looks up the animator on its own object in Awake and hands it one controller path drawn at
 * random from the list.
 */
#include "battle/SetRandomAnimatorController.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"

namespace castra {

void SetRandomAnimatorController::Awake() {
  animator = GetComponent<engine::Animator>();
  engine::Animator* a = animator.get();
  if (!a || controllers.empty()) return;
  a->SetController(controllers[static_cast<size_t>(world().random().Range(0, static_cast<int>(controllers.size())))]);
}

}  // namespace castra
