#pragma once
// Turns pointers into interface events for one world: each frame (phase 2, after the input
// system) it reads the touches, hit-tests them and sends down, up, click, enter, exit and
// drag events to the widgets (see PointerEvents.h). The mouse is pointer 0. Tests may
// also drive it directly with PointerDown/Move/Up, which dispatch at once. It keeps
// only weak handles to the objects it talks to, so a widget destroyed by its own click
// handler is simply forgotten.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/WorldSystem.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class World;
class GameObject;
}

namespace engine::ui {

class EventSystem : public WorldSystem {
 public:
  // The world's event system; creates the world's input system first so that touches are
  // read before they are dispatched.
  static EventSystem& Of(World& world);

  bool enabled = true;
  float dragThreshold = 10;  // screen pixels
  // The screen the pointers' coordinates refer to; canvases scale to it. Once there is
  // interface, change it through SetScreenSize.
  Vec2 screenSize{1920, 1080};

  // A new screen size (a resized window): every screen canvas takes its new size and the
  // elements on it, shown or hidden, keep their anchored positions, so what is anchored to
  // an edge or a corner stays there, as if it had been built at that size.
  void SetScreenSize(Vec2 size);

  void PointerDown(int pointerId, Vec2 screen);
  void PointerMove(int pointerId, Vec2 screen);
  void PointerUp(int pointerId, Vec2 screen);
  // The object a pointer is pressing (null when none).
  GameObject* PressedObject(int pointerId) const;

  void OnInput() override;
  void OnSceneUnloaded() override;

  World* world() const { return world_; }

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    Vec2 position{}, pressPosition{};
    Ref<GameObject> hovered;   // top-most hit object
    Ref<GameObject> pressed;   // took the pointer-down
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
  };
  Pointer& Get(int pointerId);
  PointerEventData Data(const Pointer& p, GameObject* hit) const;
  GameObject* TopHit(Vec2 screen) const;
  void UpdateHover(Pointer& p, GameObject* hit);

  World* world_ = nullptr;
  std::vector<Pointer> pointers_;
};

}  // namespace engine::ui
