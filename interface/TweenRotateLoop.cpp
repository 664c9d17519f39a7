#include "interface/TweenRotateLoop.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace castra {

void TweenRotateLoop::Start() {
  if (engine::ui::Image* img = image.get())
    // Away from the viewer: the positive z axis.
    engine::Tween::RotateAround(img->gameObject(), {0, 0, 1}, 360, rotationTime).SetLoopClamp();
}

}  // namespace castra
