#pragma once
// Queries over a world's interface: the hit test of what lies under a screen point, finding
// widgets by name, and pressing them as a player would (through the hit test, so a widget
// covered by another window is not reached).
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;  // the object of the graphic hit
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;          // the canvas whose order sorted it
  int sortingOrder = 0;
  bool worldSpace = false;
  int depth = 0;                     // drawing order within its canvas (higher on top)
};

class UI {
 public:
  // Every raycast-target graphic under the point, top-most first, in the reverse of the
  // drawing order (SortedCanvases, then within a canvas the later-drawn element: later
  // sibling, child over parent). Inactive, disabled or blocked by a canvas group
  // (blocksRaycasts false) is skipped.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  static std::vector<RaycastResult> RaycastAll(World& world, Vec2 screenPoint);

  // The canvases that sort themselves (enabled roots, and nested ones with overrideSorting),
  // top-most first: every screen-space canvas over every world-space one; on the screen
  // higher order first, then the one shown later (a window pushed over another of its
  // order); in the world higher order first, then the nearer to its camera, then the one
  // shown later. A world-space canvas with no camera to be seen through is left out.
  static std::vector<Canvas*> SortedCanvases(World& world);
  // Whether `go` holds a nested canvas that sorts itself (its subtree belongs to that pass,
  // not to its parent's).
  static bool SortsItself(const GameObject* go);

  // The first object named `name` at or below `root` (depth first, inactive ones too).
  static GameObject* FindObjectByName(GameObject* root, const std::string& name);
  // ... carrying a T; across all roots of the current world when `root` is null.
  template <class T>
  static T* FindByName(GameObject* root, const std::string& name) {
    if (!root) return FindByNameInWorld<T>(name);
    if (root->name() == name)
      if (T* t = root->GetComponent<T>()) return t;
    for (GameObject* ch : root->children())
      if (T* t = FindByName<T>(ch, name)) return t;
    return nullptr;
  }
  template <class T>
  static T* FindByName(const std::string& name) {
    return FindByNameInWorld<T>(name);
  }

  // A press and release at the centre of the object's rect, through the hit test. Returns
  // whether the object (or one of its children) was the top-most hit there.
  static bool Tap(GameObject* go);
  static bool TapAt(Vec2 screenPoint);

  // The screen the current world's pointers refer to (1920 x 1080 by default).
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 size);

 private:
  static std::vector<GameObject*> Roots();
  template <class T>
  static T* FindByNameInWorld(const std::string& name) {
    for (GameObject* r : Roots())
      if (T* t = FindByName<T>(r, name)) return t;
    return nullptr;
  }
};

}  // namespace engine::ui
