/*
 * Fades the lose window in and passes its two choices to the game manager. Start hides the
 * graphics, tweens them to full colour and adds the window as a layer; both exits close the last
 * layer before the manager loads a scene.
 */
#include "tavern/ChallengeLose.h"

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"
#include "tavern/ChallengeGameManager.h"

namespace castra {

void ChallengeLose::Apply(engine::Color c) {
  // Graphics that were not assigned are skipped.
  for (auto* g : {imageBackground.get(), imageSkull.get(), imageBow.get(), textDefeat.get()})
    if (g) g->color = c;
}

void ChallengeLose::Awake() {
  manager_ = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
}

void ChallengeLose::Start() {
  // Applied at once, so nothing shows at full colour before the tween's first step.
  Apply(colorOff);
  // Ignores the time scale, so the fade also runs while game time is stopped.
  engine::Tween::Value(gameObject(), colorOff, colorOn, animationAppearTime, [this](engine::Color c) { Apply(c); })
      .SetEase(engine::Ease::InOutSine)
      .SetIgnoreTimeScale(true);
  if (layers_) layers_->AddLayer(gameObject(), false);
  if (retryButton) retryButton->SetInteractable(true);
}

void ChallengeLose::LoadMain() {
  if (layers_) layers_->CloseLastLayer(false);
  if (manager_) manager_->LoadMain();
}

void ChallengeLose::ResetChallenge() {
  if (layers_) layers_->CloseLastLayer(false);
  if (manager_) manager_->ResetScene();
}

}  // namespace castra
