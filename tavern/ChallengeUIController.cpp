/*
 * Gathers the run's state from injected services and shows it. Update polls the power fill, the
 * wave timer and the enemy count every frame, while the life markers change only when
 * UpdateLifeSlots is called and the pause button goes when the game-end signal fires. Pausing
 * freezes time and creates a window that looks after itself from there.
 */
#include "tavern/ChallengeUIController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "state/PrefsKeys.h"
#include "tavern/ChallengeConfigurableSpawner.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/ChallengeTutorialController.h"

namespace castra {

void ChallengeUIController::Awake() { LanternInjector::the().SetObject<ChallengeUIController>(this); }

void ChallengeUIController::Start() {
  auto& inj = LanternInjector::the();
  // The spawner's object can still be inactive during the tutorial, so it may arrive later through
  // SetConfigurableSpawner; Update checks for null until then.
  inj.TryOrDelegateInjection<ChallengeConfigurableSpawner>(this, &ChallengeUIController::SetConfigurableSpawner);
  time_ = inj.InjectInstance<TimeController>();
  layers_ = inj.InjectInstance<UILayersController>();
  manager_ = inj.InjectInstance<ChallengeGameManager>();
  if (manager_) manager_->onGameEnd.AddCallback(this, &ChallengeUIController::DisablePauseButton);
  UpdateLifeSlots();
  if (layers_) layers_->SetBaseLayer(gameObject());
  if (eventCounter) eventCounter->SetActive(false);
  if (remainingEnemiesCounter && manager_) {
    remainingEnemiesCounter->text = std::to_string(manager_->waveTotalUnits);
    // A skipped tutorial may have sent its notice before the subscription below, so the stored
    // flag decides here; otherwise the counter waits for the notice.
    remainingEnemiesCounter->gameObject()->SetActive(engine::Prefs::GetInt(keys::kChallengeTutorialDone, 0) == 1);
  }
  ChallengeTutorialController::OnTutorialFinished.AddCallback(this, &ChallengeUIController::ShowRemainingEnemies);
}

void ChallengeUIController::OnDestroy() {
  if (manager_) manager_->onGameEnd.RemoveCallback(this, &ChallengeUIController::DisablePauseButton, true);
  // The signal is static and outlives this display, so a callback left behind would point at a
  // destroyed object.
  ChallengeTutorialController::OnTutorialFinished.RemoveCallback(this, &ChallengeUIController::ShowRemainingEnemies, true);
  // Another display may have registered in the meantime; its entry must stay.
  if (LanternInjector::the().InjectInstance<ChallengeUIController>() == this)
    LanternInjector::the().RemoveObject<ChallengeUIController>();
}

void ChallengeUIController::ShowRemainingEnemies() {
  if (remainingEnemiesCounter) remainingEnemiesCounter->gameObject()->SetActive(true);
}

void ChallengeUIController::SetConfigurableSpawner(ChallengeConfigurableSpawner* spawner) { spawner_ = spawner; }

void ChallengeUIController::UpdateLifeSlots() {
  const int lives = manager_ ? manager_->playerLives() : 0;
  // With 2 lives, slots 0 and 1 are on and slot 2 is off.
  for (size_t i = 0; i < lifeSlot.size(); ++i)
    if (lifeSlot[i]) lifeSlot[i]->SetActive(lives >= static_cast<int>(i) + 1);
}

void ChallengeUIController::OpenPauseMenu() {
  // Opens only over the bare display, so a window already on the stack blocks the pause.
  if (!layers_ || !layers_->onBaseLayer()) return;
  // A finished run has nothing to pause: its outcome is already on screen.
  if (manager_ && manager_->waveFinished) return;
  if (time_) time_->FreezeGame();
  engine::Resources::Instantiate(kPausePath);
}

void ChallengeUIController::DisablePauseButton() {
  if (pauseButton) pauseButton->SetActive(false);
}

void ChallengeUIController::TryPauseGame() {
  if (engine::Input::GetBackKeyDown()) OpenPauseMenu();
}

void ChallengeUIController::Update() {
  if (archerPowerFill && archerPowerFillEffect) {
    const float width = archerPowerFill->rectTransform() ? archerPowerFill->rectTransform()->size().x : 0;
    const engine::Vec2 at = archerPowerFillEffect->anchoredPosition();
    // With a fill of 0.5, a width of 300 and an offset of 122, the highlight lands at 150 - 122 =
    // 28; its y is kept.
    archerPowerFillEffect->SetAnchoredPosition({archerPowerFill->fillAmount() * width - fillEffectOffset, at.y});
  }
  if (spawner_ && spawner_->waveConfiguration && waveTimerFill)
    waveTimerFill->SetFillAmount(1 - spawner_->waveSpawnCounter / spawner_->waveConfiguration->duration);
  if (remainingEnemiesCounter && manager_)
    remainingEnemiesCounter->text = std::to_string(manager_->waveTotalUnits - manager_->unitsExpired());
  if (engine::Input::GetBackKeyDown()) OpenPauseMenu();
}

}  // namespace castra
