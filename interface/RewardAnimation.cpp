/*
 * Shows a reward text that ends itself. Awake shrinks the label, either SetData method fills in
 * the text and starts Animate, and the end of the growth starts the fade, whose end destroys the
 * object. With both tweens running, the label lasts 1.5 + 0.75 = 2.25 seconds.
 */
#include "interface/RewardAnimation.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"

namespace castra {

void RewardAnimation::Awake() {
  if (auto* rt = myTransform.get()) rt->transform().SetLocalScale({0.5f, 0.5f, 0.05f});
}

void RewardAnimation::SetDataMoney(int moneyReward) {
  SetDataText(LanternFormatter::FormatNumber(static_cast<float>(moneyReward), LanternFormatter::kWhole));
}

void RewardAnimation::SetDataText(const std::string& text) {
  if (auto* t = textReward.get()) t->text = text;
  Animate();
}

void RewardAnimation::Animate() {
  engine::ui::RectTransform* rt = myTransform.get();
  if (!rt) return;
  auto grow = engine::Tween::Scale(rt->gameObject(), {1, 1, 1}, kGrowTime);
  grow.SetEase(engine::Ease::InOutQuad)
      .SetIgnoreTimeScale(true)
      .SetOwner(this)
      .SetOnComplete([this] {
        // Transparent white, not the label's own colour: a tinted label also drifts toward white
        // as it fades.
        const engine::Color clear{1, 1, 1, 0};
        engine::ui::RectTransform* box = myTransform.get();
        if (box && box->GetComponent<engine::ui::Graphic>())
          engine::Tween::Color(box->gameObject(), clear, kFadeTime).SetIgnoreTimeScale(true).SetOwner(this);
        engine::ui::Text* text = textReward.get();
        // Only the text's fade carries the destruction; the box fades over the same time and needs
        // no completion of its own.
        auto fade = text ? engine::Tween::Color(text, clear, kFadeTime) : engine::TweenHandle{};
        fade.SetIgnoreTimeScale(true).SetOwner(this).SetOnComplete([this] { engine::Destroy(gameObject()); });
        // Without a text (or a refused tween) nothing would end it: it goes now.
        if (!fade.valid()) engine::Destroy(gameObject());
      });
  // A full tween pool refused it: never leave a label standing on the screen.
  if (!grow.valid()) engine::Destroy(gameObject());
}

}  // namespace castra
