/*
 * Picks the flag's yaw once, at Start, from the current world screen; a later screen change does
 * not turn it.
 */
#include "battle/FlagRotation.h"

#include "engine/GameObject.h"
#include "game/MainController.h"

namespace castra {

void FlagRotation::Start() {
  const WorldScreen screen = MainController::worldScreen;
  if (IsColonyScreen(screen))
    transform().SetRotation(engine::Quat::Euler(0, -50, 0));
  else if (IsHomeScreen(screen))
    transform().SetRotation(engine::Quat::Euler(0, 50, 0));
}

}  // namespace castra
