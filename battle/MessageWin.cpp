/*
 * Shows the victory banner in unscaled time: text and swords fade in while the swords slide to
 * their places and a window background darkens behind them. Appear starts all of this together; if
 * `disapear` is set, the end of the fade calls Disappear, which fades everything out and destroys
 * the object. Otherwise the banner stays.
 */
#include "battle/MessageWin.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace castra {

using engine::Color;
using engine::Tween;

void MessageWin::Write(Color c) {
  for (auto* img : {imageBackground.get(), imageSwordATop.get(), imageSwordABottom.get(), imageSwordBTop.get(),
                    imageSwordBBottom.get()})
    if (img) img->color = c;
  if (engine::ui::Text* t = textWin.get()) t->color = c;
}

void MessageWin::Appear() {
  if (engine::ui::Image* back = imageBackgroundWindow.get()) back->color = colorOff;
  Write(colorOff);
  engine::ui::RectTransform* a = transformSwordA.get();
  engine::ui::RectTransform* b = transformSwordB.get();
  // The laid-out positions are the targets of the slide, so they must be read before the swords
  // are moved off them.
  if (a) positionFinalSword[0] = a->anchoredPosition();
  if (b) positionFinalSword[1] = b->anchoredPosition();
  if (a) a->SetAnchoredPosition(positionFinalSword[0] + engine::Vec2{-200, 200});
  if (b) b->SetAnchoredPosition(positionFinalSword[1] + engine::Vec2{200, 200});

  auto fade = Tween::Value(gameObject(), colorOff, colorOn, 0.8f, [this](Color c) { Write(c); })
                  .SetEase(engine::Ease::OutSine)
                  .SetIgnoreTimeScale(true);
  // The fade takes 0.8 seconds and the slides 0.43 and 0.344, so the swords are in place before
  // Disappear starts.
  if (disapear) fade.SetOnComplete([this] { Disappear(); });
  if (engine::ui::Image* back = imageBackgroundWindow.get()) {
    // The window background has its own colours and so its own tween; the callback holds a Ref and
    // checks it at each step in case the image is gone.
    engine::Ref<engine::ui::Image> ref = back;
    Tween::Value(gameObject(), colorOff, colorBlackOn, 0.8f, [ref](Color c) {
      if (engine::ui::Image* i = ref.get()) i->color = c;
    }).SetEase(engine::Ease::OutSine).SetIgnoreTimeScale(true);
  }
  if (engine::Animator* anim = animatorBackground.get()) anim->SetTrigger("StartAnimation");
  if (a) Tween::MoveAnchored(a->gameObject(), positionFinalSword[0], 0.43f).SetIgnoreTimeScale(true);
  if (b) Tween::MoveAnchored(b->gameObject(), positionFinalSword[1], 0.344f).SetIgnoreTimeScale(true);
}

void MessageWin::Disappear() {
  // Counted from Appear, the banner lasts about 0.8 + 1.35 + 0.2 = 2.35 seconds. The background's
  // tween below uses the same delay and length, so both fade together.
  Tween::Value(gameObject(), colorOn, colorOff, 0.2f, [this](Color c) { Write(c); })
      .SetEase(engine::Ease::InSine)
      .SetDelay(1.35f)
      .SetIgnoreTimeScale(true)
      .SetOnComplete([this] { engine::Destroy(gameObject()); });
  if (engine::ui::Image* back = imageBackgroundWindow.get()) {
    engine::Ref<engine::ui::Image> ref = back;
    Tween::Value(gameObject(), colorBlackOn, colorOff, 0.2f, [ref](Color c) {
      if (engine::ui::Image* i = ref.get()) i->color = c;
    }).SetEase(engine::Ease::InSine).SetDelay(1.35f).SetIgnoreTimeScale(true);
  }
}

}  // namespace castra
