#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace castra {

// Swells a button's target a little while it is pressed and brings it back on release or
// when the pointer leaves, in unscaled time. It never changes the target's z scale and
// does nothing without a target.
class UIButtonScaleEffect : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler,
                            public engine::ui::IPointerExitHandler,
                            public engine::ui::IPointerClickHandler {
 public:
  static constexpr float kScaleTime = 0.05f;

  engine::Ref<engine::GameObject> targetObject;
  float scaleAddValue = 0.1f;
  engine::Vec3 originalScale{1, 1, 1};

  void Start() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override {}

 private:
  void ScaleTo(engine::Vec3 scale);
};

}  // namespace castra
