/*
 * Keeps the lives and the expired count of a run and decides its end. The setters playerLives and
 * unitsExpired store a value, tell the interface or the listeners, and then call
 * CheckGameCondition, which picks SetVictory or SetDefeat and dispatches onGameEnd. waveFinished
 * is the latch that stops later checks. The run is left through LoadMain or ResetScene, both of
 * which load a scene.
 */
#include "tavern/ChallengeGameManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "interface/MusicController.h"
#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "tavern/ChallengeUIController.h"
#include "tavern/TavernController.h"

namespace castra {

bool ChallengeGameManager::invertInput() { return engine::Prefs::GetInt(INVERT_INPUT_KEY, 0) == 1; }
void ChallengeGameManager::invertInput(bool value) { engine::Prefs::SetInt(INVERT_INPUT_KEY, value ? 1 : 0); }
// The wave index counts from 0, so index 0 is quest 1.
int ChallengeGameManager::QuestNumber() { return TavernController::challengeWaveIndex() + 1; }

void ChallengeGameManager::Awake() {
  audioSource_ = GetComponent<engine::AudioSource>();
  _unitsExpired = 0;
  _playerLives = ConfigPrefsController::challengeLives;
  // Registered in Awake because the spawner, the enemies and others look the manager up in their
  // Start.
  LanternInjector::the().SetObject<ChallengeGameManager>(this);
}

void ChallengeGameManager::Start() {
  ui_ = LanternInjector::the().InjectInstance<ChallengeUIController>();
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>())
    a->SendUniqueAnalitic("firstPlayArcherLevel" + std::to_string(QuestNumber()));
  // Marks a run in progress. SetVictory and LoadMain put it back to 0, so a value left above 0
  // tells of a run that ended through neither.
  engine::Prefs::SetInt(keys::kMinigameRagequit, QuestNumber());
  defeatedLastTry = false;
}

void ChallengeGameManager::OnDestroy() {
  if (LanternInjector::the().InjectInstance<ChallengeGameManager>() == this)
    LanternInjector::the().RemoveObject<ChallengeGameManager>();
}

void ChallengeGameManager::playerLives(int value) {
  _playerLives = std::max(value, 0);
  if (ui_) ui_->UpdateLifeSlots();
  CheckGameCondition();
}

void ChallengeGameManager::unitsExpired(int value) {
  _unitsExpired = value;
  // Listeners run before the decision, so they still see waveFinished as false when the last enemy
  // expires.
  onUnitExpired.Dispatch();
  CheckGameCondition();
}

// Writes the fields directly, so neither the signal nor a decision follows.
void ChallengeGameManager::StartWave(int waveUnitCount) {
  _unitsExpired = 0;
  waveTotalUnits = waveUnitCount;
}

// waveTotalUnits must hold the real count before anything leads here: with a total of 0 and lives
// left, 0 >= 0 is already a victory.
void ChallengeGameManager::CheckGameCondition() {
  if (waveFinished) return;
  // Lives first: the last enemy reaching the barrier on the last life loses the run.
  if (_playerLives <= 0)
    SetDefeat();
  else if (_unitsExpired >= waveTotalUnits)
    SetVictory();
  // Reached with waveFinished set only in the call that ended the run, since later calls return at
  // the top.
  if (waveFinished) onGameEnd.Dispatch();
}

void ChallengeGameManager::SendRunEvent(const std::string& name) const {
  if (auto* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic(name, {{"questNumber", std::to_string(QuestNumber())},
                                 {"currentWave", std::to_string(PlayerPrefsController::playerWave())}});
}

void ChallengeGameManager::PlayOutcome(const SoundPool& pool) {
  if (!PlayerPrefsController::isSfx) return;
  pool.PlayRandomSound(audioSource_.get(), AudioPrefsController::volumeUI * AudioPrefsController::volumeMaster);
}

void ChallengeGameManager::SetVictory() {
  if (waveFinished) return;  // a day is won once, also through the developer command
  SendRunEvent("miniGameCompleted");
  engine::Resources::Instantiate(kWinBannerPath);
  // Leaves time for the win banner, which the built-in version also shows for 2 seconds. The
  // delayed call goes on to LoadMain whether or not an advertisement is requested.
  ENGINE_INVOKE(TryShowInterstitial, 2.0f);
  // A day already won (a developer command, a replay) is not counted twice.
  if (TavernController::hasWonDaily() == 0) {
    TavernController::hasWonDaily(1);
    TavernController::challengesCompleted(TavernController::challengesCompleted() + 1);
  }
  PlayOutcome(victorySound);
  engine::Prefs::SetInt(keys::kMinigameRagequit, 0);
  waveFinished = true;
  won = true;
  // Comes last, so the checkpoint is taken after the win and its count are written.
  PlayerPrefsController::CheckpointSave();
}

// Loads no scene and leaves the run marker set. The lose window's back button clears the marker
// through LoadMain; its retry button reloads the scene, where Start writes it again.
void ChallengeGameManager::SetDefeat() {
  SendRunEvent("miniGameFail");
  engine::Resources::Instantiate(kLoseWindowPath);
  PlayOutcome(lossSound);
  waveFinished = true;
}

void ChallengeGameManager::TryShowInterstitial() {
  if (PlayerPrefsController::gameAdModel == AdModel::Android) {
    engine::Log::Info("CHALLENGE - SHOULD SHOW INTERSTITIAL");
    if (engine::Prefs::GetInt(keys::kVipUser, 0) != 0) {
      engine::Log::Info("CHALLENGE - NO INTERSTITIAL - USER IS VIP");
    } else {
      if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) {
        a->SetCurrentVideoSource(CurrentVideoSource::Tavern);
        a->BroadCastAnalytic("\tAds_Interstitial_Request", {{"Source", "Tavern"}});
      }
      if (auto* e = LanternInjector::the().InjectInstance<ILanternEngine>()) e->ShowMediationInterstitial();
    }
  }
  // Runs in every case and does not wait here for the advertisement to close.
  LoadMain();
}

void ChallengeGameManager::LoadMain() {
  engine::Prefs::SetInt(keys::kMinigameRagequit, 0);
  defeatedLastTry = false;
  if (auto* music = LanternInjector::the().InjectInstance<MusicController>()) music->ChangeTrack(0, -1);
  // Without a registered ILanternEngine the mini-game starts over in place of loading the main
  // scene.
  if (LanternInjector::the().InjectInstance<ILanternEngine>())
    world().scenes().LoadScene("MainScene");
  else
    ResetScene();
}

// No field is reset here: the loaded scene brings a new manager whose Awake sets lives and count.
// Static values such as challengeType carry over.
void ChallengeGameManager::ResetScene() {
  SendRunEvent("minigameRestart");
  SendRunEvent("miniGameStarted");
  world().scenes().LoadScene("DailyMissionScene");
}

}  // namespace castra
