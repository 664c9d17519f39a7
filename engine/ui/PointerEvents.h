#pragma once
// Pointer events that a component receives by implementing the handler interfaces below.
// The event system sends each to the first object, from the hit object upward, that has a
// handler for it: down and up to the pressed object, click when the pointer is released
// over the object it went down on, enter and exit as the pointer crosses objects, and drag
// once it moved past the drag threshold.
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{};
  Vec2 delta{};
  Vec2 pressPosition{};
  GameObject* pointerCurrentRaycast = nullptr;  // the hit object (top-most) this event
  GameObject* pointerPress = nullptr;          // the object that took the press
  bool dragging = false;
  bool used = false;
  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
