#pragma once
// A value between `minValue` and `maxValue` set by dragging along its rect (left to right)
// or by code. The fill rect's right anchor follows the normalised value. A value outside
// the range is clamped; a NaN is refused.
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;
  UIEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screen);
  void UpdateFill();
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace engine::ui
