#pragma once
// The mini-game's head-up display: the life markers, the power bar's highlight, the wave's
// remaining time, the enemies still to expire, and the pause window (its button and the
// back key). The window stack's base is this display.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace castra {

class ChallengeConfigurableSpawner;
class ChallengeGameManager;
class TimeController;
class UILayersController;

class ChallengeUIController : public engine::Component {
 public:
  static constexpr const char* kPausePath = "Windows/CanvasChallengePause";

  engine::Ref<engine::ui::Image> archerPowerFill;
  engine::Ref<engine::ui::RectTransform> archerPowerFillEffect;
  float fillEffectOffset = 122;
  engine::Ref<engine::ui::Image> waveTimerFill;
  engine::Ref<engine::GameObject> pauseButton;
  std::vector<engine::Ref<engine::GameObject>> lifeSlot;
  engine::Ref<engine::ui::Text> remainingEnemiesCounter;
  engine::Ref<engine::GameObject> eventCounter;

  void UpdateLifeSlots();
  void OpenPauseMenu();
  void DisablePauseButton();
  void TryPauseGame();
  void SetConfigurableSpawner(ChallengeConfigurableSpawner* spawner);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowRemainingEnemies();
  engine::Ref<ChallengeConfigurableSpawner> spawner_;
  engine::Ref<TimeController> time_;
  engine::Ref<UILayersController> layers_;
  engine::Ref<ChallengeGameManager> manager_;
};

}  // namespace castra
