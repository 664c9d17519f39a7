/*
 * Sends pointer clicks and direct presses through the same interactability check.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) { Press(); }

}  // namespace engine::ui
