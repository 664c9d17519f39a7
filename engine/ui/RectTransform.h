#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle by anchors
// (normalised points of the parent rect), a pivot (normalised point of its own rect), an
// anchored position (pivot relative to the anchor reference point) and a size delta (size
// beyond what the anchors span). Position, rotation and scale live in the game object's
// transform, which stays the one source of truth: the anchored position is read from and
// written to the local position, so moves, reparenting and tweens agree. Changing the size,
// anchors or pivot keeps every child's anchored position (children are laid out again).
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p);
  void SetSizeDelta(Vec2 s);
  // Sets the size (sizeDelta minus what the anchors span).
  void SetSize(Vec2 size);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // SetAnchors, SetSizeDelta and SetAnchoredPosition in that order, laid out once when
  // there are no children (only the last step's position survives then).
  void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);

  // Every rect below `root` (depth first, inactive ones too) with its anchored position: what
  // a change of root's size from outside it (the screen under a root canvas) puts back.
  static void CollectAnchoredPositions(RectTransform* root, std::vector<std::pair<RectTransform*, Vec2>>& out);

  // The rect in its own local space: (x, y) is the lower-left corner relative to the pivot.
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }

  // The rect transform this one is laid out in (the nearest ancestor that has one).
  RectTransform* parentRect() const;
  Canvas* canvas() const;      // the nearest canvas at or above
  Canvas* rootCanvas() const;  // the top-most canvas above

  // Four corners (lower-left, upper-left, upper-right, lower-right) in canvas space of the
  // root canvas, and the axis-aligned bounds of them in screen pixels.
  void GetCanvasCorners(Vec2 out[4]) const;
  // The same corners in world space.
  void GetWorldCorners(Vec3 out[4]) const;
  // The screen box (y up): on a world-space canvas the bounds of the corners seen through
  // its camera, and false (with no box) when it has no camera or a corner lies behind it.
  bool TryScreenRect(Rect& out) const;
  // TryScreenRect's box; empty where it has none.
  Rect ScreenRect() const;
  Vec2 ScreenCenter() const;
  // True when the screen point falls inside the rect (rotation and scale respected; in world
  // space, inside the screen box it is drawn as).
  bool ContainsScreenPoint(Vec2 screen) const;
  // The screen point in this rect's local space (relative to its pivot); false when the
  // rect is scaled flat, or in world space when the camera's ray misses its plane.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;

 private:
  // Where the anchors put the pivot, relative to the parent's pivot (local position minus
  // anchored position).
  Vec2 AnchorReference() const;
  template <class F>
  void ChangeLayout(F change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
