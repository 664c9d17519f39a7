#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "interface/UILayer.h"
#include "state/BattleOutcome.h"
#include "state/PlayerPrefsController.h"
#include "state/WorldScreen.h"

namespace castra {

class BankController;
class TutorialController;
class UpgradesController;
class MusicController;
class SfxUIController;
class UILayersController;
class WaveController;

// The flow controller of "MainScene": its start-up, the world screen, the start of every
// battle, the per-frame charging of the powers and the troop-spawn budget, the detection
// of victory and defeat with the outcome paths and their saves, the kill rewards with
// experience and level-ups, the prompts after a home wave and the return to the map. One
// per loaded main scene, on the object that also carries the battlefield builder, the
// wave controller, the tutorial and the bank, which it takes from that object when created.
// The world screen changes inside the scene only through ChangeScreen. Each battle has
// exactly one outcome. It never builds pieces of the field itself (the builder does).
class MainController : public engine::Component {
 public:
  // --- Process-wide (they survive scene loads) -------------------------------------------
  // The current screen. Written by ChangeScreen and, before "MainScene" loads, by the map
  // and the army and colony windows.
  static inline WorldScreen& worldScreen = currentWorldScreen;
  // A started battle waits for its outcome.
  static inline bool expectingFinishGame = false;
  // Dispatched at the end of every load of the player state.
  static inline LanternSignal& OnLoadInitialComplete = PlayerPrefsController::OnLoadInitialComplete;
  // The display pauses the game on focus loss only on the running screens 1, 3 and 5.
  static bool pauseOnBlurScreen() { return IsBattleRunning(worldScreen); }

  MainController() = default;
  // The scene gives its light (turned at start-up to the screen's direction).
  explicit MainController(engine::GameObject* light) : sceneLight(light) {}

  // --- The scene's battle state -----------------------------------------------------------
  float gateLife = 0;        // maximum life of the gate in this battle
  float gateLifeActual = 0;  // remaining life, never below 0
  // Power cooldowns and charges: 0 war cry, 1 boulders, 2 arrows.
  std::array<float, 3> timeReloadPower{};
  std::array<float, 3> timeReloadPowerCounter{};
  float waveAccumulatedMoney = 0;
  // Experience earned by kills during the current home wave (the battle report reads it).
  float waveAccumulatedExp = 0;

  // Scene data: the light and its two directions (Euler degrees).
  engine::Ref<engine::GameObject> sceneLight;
  engine::Vec3 mainLightRotation{50, -30, 0};
  engine::Vec3 invasionLightRotation{50, 30, 0};
  engine::Ref<engine::GameObject> offerObject;
  engine::Ref<engine::GameObject> rateObject;

  // The one way the main scene changes screen.
  void ChangeScreen(WorldScreen screenToLoad, bool isComingFromVictory);
  // Starts the battle of a set-up screen: a home wave (Upgrade), a colony defence (Defend)
  // or an invasion (Attack); the screen moves to its running value.
  void StartWave(WorldScreen worldScreenActual);
  // Abandons a running home wave: it ends as lost, but the ad and rate counters stay.
  void CancelWave();
  // Leaves for the world map.
  void LoadMap();
  // The gate's full life for the screen and the player's or the enemy's wall.
  void SetWallLife();

  // Outcome paths, run by a delayed call after the outcome was detected (or by CancelWave),
  // and their common ends.
  void WinWave();
  void LoseWave();
  void WinInvasion();
  void LoseInvasion();
  void WinWaveDefend();
  void LoseWaveDefend();
  void FinishWave();
  void FinishInvasion();
  void FinishDefend();
  void SendWaveEndAnalitic();
  void TryToSendWaveAnalitic(int waveLevel);
  void SubmitScore();
  // The outcome detected for the battle that ran last; None while it still runs.
  BattleOutcome detectedOutcome() const { return detectedOutcome_; }

  // An enemy that pays fell: money and experience on the home screens, the kill signal on
  // every screen.
  void KilledEnemy(float income, float exp);
  void AddExpAndTryLevelUp(float exp);
  void LevelUp();

  // Prompts after a home wave and at the next-wave button.
  void ShowOfferVideo();
  void TryShowInterstitial();
  void TryShowInterstial();
  void ShowWaveOffer();
  void CreateRateOffer();
  // Closes the open video and rate prompts.
  void DestroyOffer();
  void HideOffer();
  void ShowOffer();
  // After a window closed: the prompts of a finished wave may show again.
  void CheckOffers(UILayer layer);

  UpgradesController* upgradesController() const;
  WaveController* waveController() const;
  TutorialController* tutorialController() const;
  BankController* bankController() const;
  // Whether this start-up reset the player state (a first start not yet past the tutorial).
  bool stateWasReset() const { return stateWasReset_; }
  // The scenery created for the screen, if any.
  engine::GameObject* scenery() const { return scenery_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Decides whether a start of "MainScene" must reset the player state (see Awake).
  static bool ShouldResetPlayerState(const std::string& activeScene, WorldScreen screen);

 private:
  void ShowWhatsNew();
  void SetScenery();
  // Per frame while a battle runs.
  void ChargePowersAndSpawn(float dt, WorldScreen screen);
  void DetectOutcome(WorldScreen screen);
  void OutcomeDetected(BattleOutcome outcome, float delay);
  // The ad counters' steps of an outcome (a cancel undoes those of a lost wave).
  void StepAdCounters(BattleOutcome outcome, int sign);
  // A prompt or banner window by path; null (logged) when its resource is not there.
  engine::GameObject* CreateWindow(const std::string& path);
  // The framework's debug sink: diagnostic lines that print nothing.
  static void PostDebugInfo(const std::string& line);

  engine::Ref<UpgradesController> upgradesController_;
  engine::Ref<WaveController> waveController_;
  engine::Ref<TutorialController> tutorialController_;
  engine::Ref<BankController> bankController_;
  engine::Ref<engine::GameObject> scenery_;
  engine::Ref<UILayersController> uiLayersController_;
  engine::Ref<MusicController> musicController_;
  engine::Ref<SfxUIController> sfxUIController_;
  bool stateWasReset_ = false;
  BattleOutcome detectedOutcome_ = BattleOutcome::None;
};

}  // namespace castra
