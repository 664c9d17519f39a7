/*
 * Times how long the first touch rests while exactly the set number of touches is down, then flips
 * the target; any other count clears the progress.
 */
#include "devtools/DebugEnableDisable.h"

#include "engine/Time.h"
#include "engine/input/Input.h"

namespace castra {

void DebugEnableDisable::Update() {
  using engine::Input;
  using engine::TouchPhase;
  if (Input::touchCount() == gestureTouchCount) {
    if (Input::GetTouch(Input::touchCount() - 1).phase == TouchPhase::Began) gestureStarted = true;
    const engine::Touch first = Input::GetTouch(0);
    if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled)
      gestureLength = 0;
    else if (first.phase == TouchPhase::Stationary)
      gestureLength += engine::Time::unscaledDeltaTime();
  } else {
    gestureLength = 0;
    gestureStarted = false;
  }
  if (gestureStarted && gestureLength > showPressTime) {
    // Disarmed before toggling, so a hold that goes on does not flip the target again until a last
    // touch begins anew.
    gestureStarted = false;
    Toggle();
  }
}

void DebugEnableDisable::Toggle() {
  engine::GameObject* t = target.get();
  if (!t) return;
  const bool show = !t->activeSelf();
  switchSignal.Dispatch(show);
  t->SetActive(show);
}

}  // namespace castra
