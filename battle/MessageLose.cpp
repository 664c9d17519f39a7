/*
 * Runs the banner as two chained colour tweens, both writing through Write to whichever parts are
 * set.
 */
#include "battle/MessageLose.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castra {

using engine::Color;
using engine::Tween;

void MessageLose::Write(Color c) {
  for (auto* img : {imageBackground.get(), imageSkull.get(), imageBow.get()})
    if (img) img->color = c;
  if (engine::ui::Text* t = textDefeat.get()) t->color = c;
}

void MessageLose::Appear() {
  // Hides the parts at once, ahead of the tween's first step.
  Write(colorOff);
  Tween::Value(gameObject(), colorOff, colorOn, animationAppearTime, [this](Color c) { Write(c); })
      .SetEase(appearEaseAnimation)
      .SetIgnoreTimeScale(true)
      .SetOnComplete([this] {
        // Started on completion, so the delay counts from full visibility; with the default times
        // the banner lasts 0.5 + 0.5 + 0.5 = 1.5 seconds.
        Tween::Value(gameObject(), colorOn, colorOff, animationDessappearTime, [this](Color c) { Write(c); })
            .SetEase(dessappearEaseAnimation)
            .SetDelay(animationDelayTime)
            .SetIgnoreTimeScale(true)
            .SetOnComplete([this] { engine::Destroy(gameObject()); });
      });
}

}  // namespace castra
