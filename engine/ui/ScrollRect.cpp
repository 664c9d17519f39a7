/*
 * Scrolls by moving the content's transform; the position is measured back from the two rects and
 * never stored. Drags and normalised positions both work on the content's lower-left corner in the
 * viewport's local space, and listeners are told after the move. The `horizontal` and `vertical`
 * switches limit dragging only.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
// The lower-left corner of `rt`'s rect in `view`'s local space.
Vec2 MinIn(const RectTransform& rt, const RectTransform& view) {
  Rect r = rt.rect();
  Vec3 w = rt.transform().TransformPoint({r.x, r.y, 0});
  Vec3 l = view.transform().InverseTransformPoint(w);
  return {l.x, l.y};
}
// Moves `rt` by `delta` given in `view`'s local space.
void MoveIn(RectTransform& rt, const RectTransform& view, Vec2 delta) {
  // Transforming two points and subtracting cancels the view's position but keeps its rotation and
  // scale.
  Vec3 a = view.transform().TransformPoint({0, 0, 0});
  Vec3 b = view.transform().TransformPoint({delta.x, delta.y, 0});
  rt.transform().SetPosition(rt.transform().position() + (b - a));
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollRect::Range() const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Vec2 cs = c->size(), vs = v->size();
  Vec3 s = c->transform().localScale();
  // Content 500 wide at scale 1 in a view 200 wide can move 300.
  return {std::max(0.0f, cs.x * s.x - vs.x), std::max(0.0f, cs.y * s.y - vs.y)};
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Vec2 range = Range();
  Vec2 cmin = MinIn(*c, *v);
  Rect vr = v->rect();
  // With range 300, the view's edge at -100 and the content's at -250, this gives 150 / 300 = 0.5.
  // An axis without range reads 0.
  Vec2 n{range.x > 0 ? (vr.x - cmin.x) / range.x : 0, range.y > 0 ? (vr.y - cmin.y) / range.y : 0};
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Vec2 range = Range();
  Vec2 cmin = MinIn(*c, *v);
  Rect vr = v->rect();
  Vec2 want{vr.x - Clamp01(p.x) * range.x, vr.y - Clamp01(p.y) * range.y};
  Vec2 delta{range.x > 0 ? want.x - cmin.x : 0, range.y > 0 ? want.y - cmin.y : 0};
  if (delta.x == 0 && delta.y == 0) return;
  MoveIn(*c, *v, delta);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Vec2 a, b;
  // Both ends of the step are converted, so the content follows the pointer under a scaled or
  // rotated canvas.
  if (!v->ScreenToLocal(e.position - e.delta, a) || !v->ScreenToLocal(e.position, b)) return;
  Vec2 d = b - a;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Vec2 range = Range();
  Rect vr = v->rect();
  Vec2 cmin = MinIn(*c, *v);
  // Content stays within its range: no elastic overshoot.
  if (range.x > 0)
    d.x = Clamp(cmin.x + d.x, vr.x - range.x, vr.x) - cmin.x;
  else
    d.x = 0;
  if (range.y > 0)
    d.y = Clamp(cmin.y + d.y, vr.y - range.y, vr.y) - cmin.y;
  else
    d.y = 0;
  if (d.x == 0 && d.y == 0) return;
  MoveIn(*c, *v, d);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& e) { dragging_ = false; }

}  // namespace engine::ui
