/*
 * Pointer and lifecycle calls update the pressed and hovered flags, then RefreshTint derives the
 * tint from them. Disabled outranks pressed, which outranks hovered.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::Awake() {
  // A graphic assigned before Awake is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Otherwise the pressed tint would return when the flag is set again.
  if (!on) pressed_ = false;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::RefreshTint() {
  if (!tintTransition) return;
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Does not test whether the component is enabled: after OnDisable clears both flags, an
  // otherwise interactable widget returns to its normal colour.
  if (!interactable_ || !CanvasGroup::AllowsInteraction(gameObject()))
    g->tint = colors.disabledColor;
  else if (pressed_)
    g->tint = colors.pressedColor;
  else if (hovered_)
    g->tint = colors.highlightedColor;
  else
    g->tint = colors.normalColor;
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Released even when not interactable, so a press cannot stick.
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
  hovered_ = true;
  RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData& e) {
  hovered_ = false;
  RefreshTint();
}

}  // namespace engine::ui
