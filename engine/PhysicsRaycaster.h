#pragma once
// Pointer events on world colliders, seen through the camera on the same object: the
// collider under finger 0 gets pointer-down when the finger lands on it, pointer-exit once
// the finger leaves it, and pointer-click when the finger is lifted over the collider it
// went down on. Receivers implement the interface widgets' handler interfaces
// (ui::IPointerDownHandler, ...) on the collider's object. It never sends a click to an
// object the finger did not go down on, nor to a collider under an interface element that
// took the press.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class GameObject;

class PhysicsRaycaster : public Component {
 public:
  int eventMask = LayerMask::kDefaultRaycastLayers;
  float maxDistance = 1000.0f;

  void Update() override;

  // The object under a screen point, through this object's camera; null when none.
  GameObject* ObjectUnder(Vec2 screenPoint) const;

 private:
  Ref<GameObject> pressed_;
  bool exited_ = false;
};

}  // namespace engine
