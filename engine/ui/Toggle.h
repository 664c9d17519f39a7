#pragma once
// An on/off switch. `graphic` (the check mark) is enabled while it is on. Pressing flips
// it when interactable; setting the same value again notifies nobody.
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  bool Press();
  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = true;
};

}  // namespace engine::ui
