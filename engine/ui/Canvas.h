#pragma once
// The root of a piece of interface. A root canvas in screen space covers the screen: its
// rect is the screen size divided by the scale factor (which keeps the reference resolution's
// proportions), centred, and its children's coordinates are canvas units. Canvases are
// drawn and hit-tested in order of `sortingOrder` (higher on top); a nested canvas takes
// its own order only when `overrideSorting` is set. A canvas never moves its own
// transform: canvas space is the canvas object's local space, whatever stands above it.
// A world-space root canvas is an object of the world: its rect is its own size in its
// local units, seen (drawn and hit) through `worldCamera`, or the scene's drawing camera
// when it has none. World-space canvases sort below every screen-space one.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  Vec2 referenceResolution{1920, 1080};
  // Expand: the whole reference area stays on screen whatever the window's proportions
  // (the screens are laid out for it; a window of other proportions gets room around it).
  // MatchWidthOrHeight: 0 scales with the width, 1 with the height, between a blend (in
  // log space).
  enum class ScreenMatchMode { Expand, MatchWidthOrHeight };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;
  Ref<Camera> worldCamera;  // world space only

  void Awake() override;
  void OnEnable() override;

  // When it was last shown (a count over all canvases): of two canvases at the same order
  // the one shown later lies on top, as a window pushed over another one does.
  unsigned long long shownOrder() const { return shownOrder_; }

  // Whether its root canvas lies in the world.
  bool isWorldSpace() const;
  // The camera a world-space canvas is seen through (null when there is none, or for a
  // canvas on the screen).
  Camera* eventCamera() const;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The order used for sorting: its own when root or overriding, else its parent canvas's.
  int EffectiveSortingOrder();
  // Screen pixels per canvas unit (1 in world space, where units are the canvas's own).
  float scaleFactor() const;
  // The canvas rect's size in canvas units.
  Vec2 size() const;
  RectTransform* rectTransform() const;

  // Screen pixels <-> canvas units (canvas space has its origin at the screen's centre).
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

  // size() of a canvas already known to be a root (the question walks the hierarchy).
  Vec2 RootSize() const;

 private:
  float RootScaleFactor(Vec2 screen) const;
  unsigned long long shownOrder_ = 0;
};

}  // namespace engine::ui
