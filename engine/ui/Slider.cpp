/*
 * Code, range changes and the pointer all end in Set, which clamps, rounds, moves the fill and
 * notifies only on a changed value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine::ui {

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  v = Clamp(v, min_, max_);
  if (whole_) v = std::nearbyint(v);
  if (v == value_) {
    // The fill may be stale though the value is not: widening 0..1 to 0..10 at value 1 takes it
    // from full to a tenth.
    UpdateFill();
    return;
  }
  value_ = v;
  UpdateFill();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

// An empty range reads 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::SetNormalizedValue(float n) {
  if (std::isnan(n)) return;
  Set(min_ + (max_ - min_) * Clamp01(n), true);
}

void Slider::UpdateFill() {
  RectTransform* f = fillRect.get();
  if (!f) return;
  Vec2 a = f->anchorMax();
  f->SetAnchorMax({normalizedValue(), a.y});
}

void Slider::SetFromPointer(Vec2 screen) {
  auto* rt = GetComponent<RectTransform>();
  Vec2 local;
  if (!rt || !rt->ScreenToLocal(screen, local)) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  // With width 200 and a centred pivot, r.x is -100, so local x 50 gives 150 / 200 = 0.75.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
