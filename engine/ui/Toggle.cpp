/*
 * Presses, clicks and both setters all end in Set, so the check mark and isOn_ change together.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::Set(bool on, bool notify) {
  // Runs before the equality test, so setting the same value still brings the graphic in line.
  if (Graphic* g = graphic.get()) g->SetEnabled(on);
  if (isOn_ == on) return;
  isOn_ = on;
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  Set(!isOn_, true);
  return true;
}

void Toggle::OnPointerClick(PointerEventData& e) { Press(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine::ui
