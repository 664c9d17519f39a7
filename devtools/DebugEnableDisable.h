#pragma once
// Shows and hides the console's overlay with a two-finger touch-and-hold: the second touch
// arms the gesture, and the first touch held still for just over `showPressTime` (unscaled)
// completes it, once per hold. A moving first touch neither adds nor resets. The desktop key
// goes through Toggle, the same path.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/LanternTypedSignal.h"

namespace castra {

class DebugEnableDisable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  int gestureTouchCount = 2;
  bool gestureStarted = false;
  float gestureLength = 0;
  float showPressTime = 0.5f;
  // The target's new visibility, sent before it changes.
  LanternTypedSignal<bool> switchSignal;

  void Update() override;
  // Sends switchSignal with the inverse of the target's visibility, then flips it.
  void Toggle();
};

}  // namespace castra
