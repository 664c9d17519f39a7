/*
 * Starts an endless scale tween on a rectangle's object when the component starts.
 */
#include "devtools/ExampleAnimationLogo.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace castra {

void ExampleAnimationLogo::Start() {
  // A rectangle set beforehand wins over the component's own.
  if (!myTransform.get()) myTransform = GetComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform* rect = myTransform.get();
  if (!rect) return;
  engine::Tween::Scale(rect->gameObject(), {1.15f, 1.15f, 1.15f}, 0.95f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoopPingPong();
}

}  // namespace castra
