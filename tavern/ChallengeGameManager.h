#pragma once
// The referee of one archery run in "DailyMissionScene": the lives, the enemies that have
// expired, victory and defeat, the outcome's banner, sound and analytics, and leaving the
// scene. A won run is handed to the tavern through its stored values.
// A run ends once: after the end, writes of the lives or the expiries decide nothing.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "interface/SoundPool.h"

namespace engine {
class AudioSource;
}

namespace castra {

class ChallengeUIController;

class ChallengeGameManager : public engine::Component {
 public:
  enum class ChallengeType { TAVERN = 0, EVENT = 1 };
  static constexpr const char* INVERT_INPUT_KEY = "ChallengeInvertInput";
  static constexpr const char* kWinBannerPath = "Canvas/Message/CanvasWin";
  static constexpr const char* kLoseWindowPath = "Canvas/Message/CanvasChallengeLose";

  static inline ChallengeType challengeType = ChallengeType::TAVERN;
  static inline bool defeatedLastTry = false;
  static void SetChallenge(ChallengeType type) { challengeType = type; }
  static bool invertInput();
  static void invertInput(bool value);
  // The run's quest number, 1 to 15.
  static int QuestNumber();

  bool waveFinished = false;
  bool won = false;
  int waveTotalUnits = 0;
  bool eventActive = false;
  LanternSignal onUnitExpired;
  LanternSignal onGameEnd;
  SoundPool victorySound;
  SoundPool lossSound;

  int unitsExpired() const { return _unitsExpired; }
  void unitsExpired(int value);
  int playerLives() const { return _playerLives; }
  void playerLives(int value);
  // For the spawner and the tutorial, which reset the count without a decision.
  void SetExpiredDirect(int value) { _unitsExpired = value; }

  void StartWave(int waveUnitCount);
  bool haveAllUnitsExpired() const { return _unitsExpired >= waveTotalUnits; }
  void CheckGameCondition();
  void SetVictory();
  void SetDefeat();
  void TryShowInterstitial();
  void LoadMain();
  void ResetScene();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SendRunEvent(const std::string& name) const;
  void PlayOutcome(const SoundPool& pool);
  int _unitsExpired = 0;
  int _playerLives = 0;
  engine::Ref<engine::AudioSource> audioSource_;
  engine::Ref<ChallengeUIController> ui_;
};

}  // namespace castra
