/*
 * Forwards static calls to the input system of the current world, looked up anew at each call, so
 * that reads and injections follow a change of world. The mouse is the touch of finger 0, and its
 * button state is read from that touch's phase.
 */
#include "engine/input/Input.h"

#include "engine/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem& In() { return InputSystem::Of(World::Current()); }
const Touch* Mouse() { return In().FindTouch(0); }
}  // namespace

bool Input::GetBackKeyDown() { return In().backKeyDown(); }
bool Input::GetKeyDown(Key key) { return In().keyDown(key); }
int Input::touchCount() { return static_cast<int>(In().touches().size()); }
// The index is a place in the touch list, not a finger id: with only finger 3 down, index 0
// returns it.
Touch Input::GetTouch(int index) {
  auto& t = In().touches();
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
// Already true in the frame the finger goes down, and false in the frame it lifts.
bool Input::GetMouseButton() {
  const Touch* t = Mouse();
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonDown() {
  const Touch* t = Mouse();
  return t && t->phase == TouchPhase::Began;
}
bool Input::GetMouseButtonUp() {
  const Touch* t = Mouse();
  return t && t->phase == TouchPhase::Ended;
}
Vec2 Input::mousePosition() {
  const Touch* t = Mouse();
  // Without a finger 0 touch the position is zero, not the last one known.
  return t ? t->position : Vec2{};
}

void Input::InjectTouchDown(int fingerId, Vec2 position) { In().InjectTouchDown(fingerId, position); }
void Input::InjectTouchMove(int fingerId, Vec2 position) { In().InjectTouchMove(fingerId, position); }
void Input::InjectTouchUp(int fingerId, Vec2 position) { In().InjectTouchUp(fingerId, position); }
void Input::InjectBackKey() { In().InjectBackKey(); }
void Input::InjectKey(Key key) { In().InjectKey(key); }

}  // namespace engine
