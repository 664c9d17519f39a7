#pragma once
// The mini-game's lose window ("Canvas/Message/CanvasChallengeLose"): fades in over the
// stopped run and offers retry and back. It has no back key.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class Graphic;
}  // namespace engine::ui

namespace castra {

class ChallengeGameManager;
class UILayersController;

class ChallengeLose : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> imageBackground, imageSkull, imageBow, textDefeat;
  engine::Ref<engine::ui::Button> retryButton;
  engine::Color colorOff{0, 0, 0, 0};
  engine::Color colorOn{1, 1, 1, 1};
  float animationAppearTime = 0.5f;

  void ResetChallenge();
  void LoadMain();

  void Awake() override;
  void Start() override;

 private:
  void Apply(engine::Color c);
  engine::Ref<ChallengeGameManager> manager_;
  engine::Ref<UILayersController> layers_;
};

}  // namespace castra
