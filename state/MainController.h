#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "interface/UILayer.h"
#include "state/WorldScreen.h"

namespace castra {

class BankController;
class TutorialController;
class UpgradesController;
class MusicController;
class SfxUIController;
class UILayersController;
class WaveController;

// The flow controller of "MainScene": its start-up, the world screen, the gate's life and
// the return to the map. One per loaded main scene, on the object that also carries the
// battlefield builder, the wave controller, the tutorial and the bank, which it takes from
// that object when created.
// The world screen changes inside the scene only through ChangeScreen; nothing else here
// writes it. It never builds pieces of the field itself (the builder does).
class MainController : public engine::Component {
 public:
  // --- Process-wide (they survive scene loads) -------------------------------------------
  // The current screen. Written by ChangeScreen and, before "MainScene" loads, by the map
  // and the army and colony windows.
  static inline WorldScreen worldScreen = WorldScreen::Upgrade;
  // A started battle waits for its outcome.
  static inline bool expectingFinishGame = false;
  // Dispatched at the end of every load of the player state.
  static inline LanternSignal OnLoadInitialComplete{};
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
  // Leaves for the world map.
  void LoadMap();
  // The gate's full life for the screen and the player's or the enemy's wall.
  void SetWallLife();
  // Closes the open video and rate prompts.
  void DestroyOffer();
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
  void OnDestroy() override;

  // Decides whether a start of "MainScene" must reset the player state (see Awake).
  static bool ShouldResetPlayerState(const std::string& activeScene, WorldScreen screen);

 private:
  void ShowWhatsNew();
  void SetScenery();

  engine::Ref<UpgradesController> upgradesController_;
  engine::Ref<WaveController> waveController_;
  engine::Ref<TutorialController> tutorialController_;
  engine::Ref<BankController> bankController_;
  engine::Ref<engine::GameObject> scenery_;
  engine::Ref<UILayersController> uiLayersController_;
  engine::Ref<MusicController> musicController_;
  engine::Ref<SfxUIController> sfxUIController_;
  bool stateWasReset_ = false;
};

}  // namespace castra
