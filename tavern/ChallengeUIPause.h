#pragma once
// The mini-game's pause window ("Windows/CanvasChallengePause"): freezes the game, offers
// resume, retry and back (the last two after a confirmation) and the inverted-aim toggle.
// Resuming always returns to the normal speed.
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace castra {

class ChallengeGameManager;
class SfxUIController;
class TimeController;
class UIInteractableDialog;
class UILayersController;

class ChallengeUIPause : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> resetButton;
  engine::Ref<engine::ui::Toggle> invertToggle;
  engine::Ref<UIInteractableDialog> confirmDialog;
  UILayer layer;

  void CloseWindow();
  void ButtonResetPause();
  void ButtonBackPause();
  void SetInvertInput(engine::ui::Toggle* toggle);
  void ResetChallenge();
  void LoadMain();
  void CloseConfirmDialog();

  void Start() override;
  void Update() override;

 private:
  void Click();
  engine::Ref<TimeController> time_;
  engine::Ref<UILayersController> layers_;
  engine::Ref<ChallengeGameManager> manager_;
  engine::Ref<SfxUIController> sfx_;
  bool closed_ = false;
};

}  // namespace castra
