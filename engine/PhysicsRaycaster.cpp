/*
 * Follows one press from frame to frame: the frame the button goes down fixes the target, and
 * later frames compare it with whatever is under the pointer. The target is held as a weak handle,
 * so an object destroyed in mid-press reads as null and gets no further events.
 */
#include "engine/PhysicsRaycaster.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
template <class Handler, class Call>
void Send(GameObject* target, Vec2 at, Call call) {
  // A press that hit nothing arrives here as null.
  if (!target) return;
  ui::PointerEventData e;
  e.position = at;
  e.pointerCurrentRaycast = target;
  e.pointerPress = target;
  for (Handler* h : target->GetComponents<Handler>()) call(*h, e);
}
}  // namespace

GameObject* PhysicsRaycaster::ObjectUnder(Vec2 screenPoint) const {
  const Camera* camera = GetComponent<Camera>();
  if (!camera) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, maxDistance, eventMask)) return nullptr;
  return hit.gameObject();
}

void PhysicsRaycaster::Update() {
  const Vec2 at = Input::mousePosition();
  if (Input::GetMouseButtonDown()) {
    // A press the interface takes (a window's button over a city) is not the world's.
    pressed_ = ui::UI::RaycastAll(world(), at).empty() ? ObjectUnder(at) : nullptr;
    exited_ = false;
    Send<ui::IPointerDownHandler>(pressed_.get(), at, [](auto& h, auto& e) { h.OnPointerDown(e); });
    return;
  }
  GameObject* pressed = pressed_.get();
  if (!pressed) return;
  GameObject* under = ObjectUnder(at);
  // The flag limits exit to one per press, even if the pointer comes back and leaves again.
  if (under != pressed && !exited_) {
    exited_ = true;
    Send<ui::IPointerExitHandler>(pressed, at, [](auto& h, auto& e) { h.OnPointerExit(e); });
  }
  if (Input::GetMouseButtonUp()) {
    pressed_ = nullptr;
    // An earlier exit does not cancel the click: what counts is being over the pressed object at
    // release.
    if (under == pressed) Send<ui::IPointerClickHandler>(pressed, at, [](auto& h, auto& e) { h.OnPointerClick(e); });
  }
}

}  // namespace engine
