/*
 * Adds a random picture and a delayed sound to the inherited fall, through its two hooks.
 */
#include "interface/AnimationOfferPackIAP.h"

#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"

namespace castra {

AnimationOfferPackIAP::AnimationOfferPackIAP(engine::ui::RectTransform* item, std::vector<std::string> icons_)
    : AnimationFallingItem(item), icons(std::move(icons_)) {
  // The y is the landing height itself, not a spread around zero.
  maxDistanceCenter = {400, -200};
  minDelay = 0.5f;
  maxDelay = 2;
  tweenEaseSelected = engine::Ease::OutBounce;
  maxRotation = 70;
}

void AnimationOfferPackIAP::OnCreated() {
  sfxUIController = LanternInjector::the().InjectInstance<SfxUIController>();
  if (engine::ui::Image* image = imageCrystal.get(); image && !icons.empty())
    image->sprite = icons[engine::Random::RangeInt(0, static_cast<int>(icons.size()))];
}

void AnimationOfferPackIAP::OnFallStarted() {
  // Start has drawn fallDelay by now: a delay of 1.2 puts the click at 1.8 seconds.
  Invoke("PlayClickBuy", fallDelay + kClickAfter, [this] {
    if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(SfxUI::ClickBuy);
  });
}

}  // namespace castra
