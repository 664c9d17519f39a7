/*
 * Turns anchors, pivot and size delta into rectangles, and carries points between screen, canvas,
 * world and local space. Sizes resolve upward: rect() asks the parent for its size until a root
 * canvas or a parent without a rect ends the chain. No result is kept here, so each query walks
 * that chain again. Positions live in the transform, so a setter that moves anchor references
 * reads the anchored positions first, changes the fields, then writes the positions back.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// A child without a RectTransform ends the descent: the rects under it have no parent rect, so a
// change above leaves their anchor references where they are.
void RectTransform::CollectAnchoredPositions(RectTransform* rt, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  for (GameObject* ch : rt->gameObject()->children())
    if (auto* c = ch->GetComponent<RectTransform>()) {
      out.push_back({c, c->anchoredPosition()});
      CollectAnchoredPositions(c, out);
    }
}

// Saves the whole tree of rects below, not just the direct children, since a stretched child
// passes its new size on to its own children. The positions must be read before `change` runs:
// afterwards the same local position would be measured from a moved reference.
template <class F>
void RectTransform::ChangeLayout(F change) {
  // Most elements have no children: no list to keep.
  if (gameObject()->children().empty()) {
    const Vec2 pos = anchoredPosition();
    change();
    SetAnchoredPosition(pos);
    return;
  }
  std::vector<std::pair<RectTransform*, Vec2>> keep;
  keep.push_back({this, anchoredPosition()});
  CollectAnchoredPositions(this, keep);
  change();
  // Sizes depend only on anchors and size deltas, never on positions: any order works.
  for (auto& [rt, pos] : keep) rt->SetAnchoredPosition(pos);
}

void RectTransform::SetAnchorMin(Vec2 a) { ChangeLayout([&] { anchorMin_ = a; }); }
void RectTransform::SetAnchorMax(Vec2 a) { ChangeLayout([&] { anchorMax_ = a; }); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vec2 p) { ChangeLayout([&] { pivot_ = p; }); }
void RectTransform::SetSizeDelta(Vec2 s) {
  if (s == sizeDelta_) return;
  if (gameObject()->children().empty()) {
    // An element's own size never moves its anchor reference: one look at the parent does.
    const Vec3 lp = transform().localPosition();
    const Vec2 ref = AnchorReference();
    const Vec2 pos{lp.x - ref.x, lp.y - ref.y};
    sizeDelta_ = s;
    transform().SetLocalPosition({ref.x + pos.x, ref.y + pos.y, lp.z});
    return;
  }
  ChangeLayout([&] { sizeDelta_ = s; });
}
void RectTransform::SetSize(Vec2 size) {
  RectTransform* p = parentRect();
  Vec2 ps = p ? p->size() : Vec2{};
  // With a parent 400 wide and anchors at 0.25 and 0.75, the anchors span 200, so a width of 300
  // stores a delta of 100. The result holds for the parent's present size; stretched anchors still
  // follow it later.
  SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * ps.x, size.y - (anchorMax_.y - anchorMin_.y) * ps.y});
}

// A root canvas counts as having no parent rect, so its reference is zero and its anchored
// position equals its local position.
RectTransform* RectTransform::parentRect() const {
  if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;  // in world space too
  GameObject* p = gameObject()->parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* root = nullptr;
  // Keeps overwriting on the way up, so the top-most of nested canvases wins.
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) root = c;
  return root;
}

Rect RectTransform::rect() const {
  RectTransform* p = nullptr;
  if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
    if (c->renderMode != RenderMode::WorldSpace) {
      Vec2 s = c->RootSize();
      // On screen the root takes its size from RootSize and is centred on its origin; its own
      // anchors, pivot and size delta play no part.
      return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    // In the world a root canvas is as large as it is set, whatever it stands on.
  } else {
    GameObject* parent = gameObject()->parent();
    p = parent ? parent->GetComponent<RectTransform>() : nullptr;
  }
  Vec2 ps = p ? p->size() : Vec2{};
  Vec2 s{(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect r = p->rect();
  // The pivot picks a point between the two anchors. In a parent 200 wide with a centred pivot,
  // r.x is -100; anchors 0 and 0.5 with pivot 0.5 mix to 0.25, which gives -100 + 50 = -50.
  return {r.x + r.width * Mix(anchorMin_.x, anchorMax_.x, pivot_.x),
          r.y + r.height * Mix(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vec2 RectTransform::anchoredPosition() const {
  Vec3 lp = transform().localPosition();
  Vec2 ref = AnchorReference();
  return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec3 lp = transform().localPosition();
  Vec2 ref = AnchorReference();
  transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

void RectTransform::SetLayout(Vec2 min, Vec2 max, Vec2 size, Vec2 p) {
  if (!gameObject()->children().empty()) {
    SetAnchors(min, max);
    SetSizeDelta(size);
    SetAnchoredPosition(p);
    return;
  }
  // Without children the fields can be written directly: the last call measures from the final
  // anchors and replaces the old position, so there is nothing to save.
  anchorMin_ = min;
  anchorMax_ = max;
  sizeDelta_ = size;
  SetAnchoredPosition(p);
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
  Rect r = rect();
  const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
  Canvas* root = rootCanvas();
  for (int i = 0; i < 4; ++i) {
    Vec3 w = transform().TransformPoint(local[i]);
    // With no canvas above, the corners stay in world coordinates.
    if (root) w = root->transform().InverseTransformPoint(w);
    out[i] = {w.x, w.y};
  }
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
  for (int i = 0; i < 4; ++i) out[i] = transform().TransformPoint(local[i]);
}

bool RectTransform::TryScreenRect(Rect& out) const {
  Canvas* root = rootCanvas();
  // The bounds start inside out so that the first corner replaces all four.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto grow = [&](Vec2 s) { x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y); };
  if (root && root->renderMode == RenderMode::WorldSpace) {
    // A flat box of the projected corners: the desktop draws and hits world rects upright.
    Camera* camera = root->eventCamera();
    if (!camera) return false;
    Vec3 w[4];
    GetWorldCorners(w);
    for (Vec3 p : w) {
      Vec3 s = camera->WorldToScreenPoint(p);
      // One corner outside the near and far planes rejects the whole box, leaving `out` as it was.
      if (s.z < camera->nearClipPlane || s.z > camera->farClipPlane) return false;
      grow({s.x, s.y});
    }
  } else {
    Vec2 c[4];
    GetCanvasCorners(c);
    for (Vec2 p : c) grow(root ? root->CanvasToScreen(p) : p);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Rect RectTransform::ScreenRect() const {
  Rect r;
  return TryScreenRect(r) ? r : Rect{};
}

Vec2 RectTransform::ScreenCenter() const {
  Rect r = ScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Vec3 s = transform().lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  Canvas* root = rootCanvas();
  Vec3 w{screen.x, screen.y, 0};
  if (root && root->renderMode == RenderMode::WorldSpace) {
    // Where the camera's ray through the point meets the rect's plane.
    Camera* camera = root->eventCamera();
    if (!camera) return false;
    Ray ray = camera->ScreenPointToRay(screen);
    const Vec3 normal = transform().forward(), dir = ray.direction.Normalized();
    const float facing = Vec3::Dot(dir, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    // `dir` has length one, so t is the distance to the plane; a negative t puts the plane behind
    // the ray's origin. Nearly parallel rays were turned away above, before this division.
    const float t = Vec3::Dot(transform().position() - ray.origin, normal) / facing;
    if (t < 0) return false;
    w = ray.origin + dir * t;
  } else if (root) {
    Vec2 c = root->ScreenToCanvas(screen);
    w = root->transform().TransformPoint({c.x, c.y, 0});
  }
  Vec3 l = transform().InverseTransformPoint(w);
  local = {l.x, l.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  // A rotated world rect is therefore also hit in the corners of its box that lie outside its
  // outline; other canvases test the rotated rect itself.
  if (Canvas* root = rootCanvas(); root && root->renderMode == RenderMode::WorldSpace) {
    Rect box;
    return TryScreenRect(box) && box.Contains(screen);
  }
  Vec2 l;
  return ScreenToLocal(screen, l) && rect().Contains(l);
}

}  // namespace engine::ui
