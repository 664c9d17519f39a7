/*
 * Switches the figure between its two animations when the current phase has run its time, on
 * defaults 20 seconds and then 3.
 */
#include "tavern/TavernBartenderController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

namespace castra {

void TavernBartenderController::Awake() {
  anim = GetComponent<engine::Animator>();
  timer = 0;
  // The first phase is the default one, in line with isDefault starting as true.
  timeToChange = timeToChangeDefault;
}

void TavernBartenderController::Update() {
  timer += engine::Time::unscaledDeltaTime();
  if (timer < timeToChange) return;
  isDefault = !isDefault;
  if (anim) anim->SetBool("isDefault", isDefault);
  timeToChange = isDefault ? timeToChangeDefault : timeToChangeVariation;
  timer = 0;
}

}  // namespace castra
