#pragma once
// Base of the widgets the player presses (buttons, toggles, sliders, input fields): the
// interactable flag and the state tints it puts on its target graphic. A selectable is
// interactable only when its flag is set, it is active and enabled, and no canvas group
// above it forbids interaction. It never writes the graphic's own colour, only its tint.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  Ref<Graphic> targetGraphic;  // defaults to the graphic on its own object
  ColorBlock colors;
  bool tintTransition = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Flag, active and enabled, and canvas groups.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  // Puts the tint of the current state on the target graphic.
  void RefreshTint();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine::ui
