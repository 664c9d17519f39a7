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
  int depth = 0;                     // drawing order within its canvas (higher on top)
};

class UI {
 public:
  // Every raycast-target graphic under the point, top-most first: higher canvas order first,
  // then (same order) the canvas created later, then within a canvas the later-drawn
  // element (later sibling, child over parent). Inactive, disabled or blocked by a canvas
  // group (blocksRaycasts false) is skipped. World-space canvases are not hit-tested.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  static std::vector<RaycastResult> RaycastAll(World& world, Vec2 screenPoint);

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
