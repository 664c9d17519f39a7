/*
 * A transform assigned beforehand decides which object is tinted; otherwise the component looks on
 * its own object and uses that object either way.
 */
#include "interface/ColorTiltSimpleAnimation.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace castra {

void ColorTiltSimpleAnimation::Start() {
  if (!myTransform) myTransform = GetComponent<engine::ui::RectTransform>();
  engine::GameObject* go = myTransform ? myTransform->gameObject() : gameObject();
  engine::Tween::Color(go, colorTilt, timeTilt).SetLoopPingPong().SetIgnoreTimeScale(true);
}

}  // namespace castra
