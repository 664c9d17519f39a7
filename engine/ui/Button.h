#pragma once
// A pressable button: its onClick listeners run when it is clicked, or when code or a test
// calls Press(). A button that is not interactable (flag off, inactive, disabled, or under
// a non-interactable canvas group) ignores both.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  // Runs the listeners when interactable; returns whether it did.
  bool Press();
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
