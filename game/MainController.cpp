/*
 * Brings up the main scene and switches it between home, attack and defence. The static
 * `worldScreen` is set by other code before the scene loads and tells Awake and Start which of
 * these to prepare. Awake loads the player state first, because the later set-up builds on it, and
 * registers the controller near its end; Start then shows the screen, sets the wave and hooks up
 * the offers. LoadMap saves and leaves for the map.
 */
#include "game/MainController.h"

#include "ui/UIController.h"

#include "battle/UIWaveController.h"
#include "battle/BattlefieldRules.h"
#include "battle/CatapultController.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "map/AchievementsController.h"
#include "map/OfferPacksManager.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "progression/BankController.h"
#include "progression/MoneyForRate.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/UISelectLanguage.h"
#include "state/ChangelogData.h"
#include "game/UIWhatsNewWindow.h"
#include "tavern/TutorialController.h"

namespace castra {

const char* ToString(WorldScreen s) {
  switch (s) {
    case WorldScreen::Upgrade: return "Upgrade";
    case WorldScreen::UpgradeStarted: return "UpgradeStarted";
    case WorldScreen::Attack: return "Attack";
    case WorldScreen::AttackStarted: return "AttackStarted";
    case WorldScreen::Defend: return "Defend";
    case WorldScreen::DefendStarted: return "DefendStarted";
  }
  return "?";
}

// These return null until Awake has run, and afterwards too if the object lacks the component.
UpgradesController* MainController::upgradesController() const { return upgradesController_.get(); }
WaveController* MainController::waveController() const { return waveController_.get(); }
TutorialController* MainController::tutorialController() const { return tutorialController_.get(); }
BankController* MainController::bankController() const { return bankController_.get(); }

// Call this once per scene load: it consumes the language flag, so a second call could give a
// different answer. The tutorial step is read straight from the stored prefs because the player
// state is not loaded yet, and a missing key reads as 0. An empty store therefore resets on a home
// screen of MainScene, but not in an attack, nor when the tutorial is forced done.
bool MainController::ShouldResetPlayerState(const std::string& activeScene, WorldScreen screen) {
  if (UISelectLanguage::ChangedLanguage) {
    // A language change reloads the scene; that load must not restart the tutorial.
    UISelectLanguage::ChangedLanguage = false;
    return false;
  }
  return activeScene == "MainScene" && IsHomeScreen(screen) &&
         engine::Prefs::GetInt(IndexedKey(keys::kTutorialStepPrefix, 27), 0) == 0 &&
         !PlayerPrefsController::forceTutorialDone;
}

void MainController::Awake() {
  world().targetFrameRate = 30;
  world().screenNeverSleeps = true;

  // Any of these may be missing from the object or the injector, so each use below tests for null.
  upgradesController_ = GetComponent<UpgradesController>();
  waveController_ = GetComponent<WaveController>();
  tutorialController_ = GetComponent<TutorialController>();
  bankController_ = GetComponent<BankController>();
  musicController_ = LanternInjector::the().InjectInstance<MusicController>();
  sfxUIController_ = LanternInjector::the().InjectInstance<SfxUIController>();

  // Decided before LoadInitial, which needs the answer to know whether to start over or read the
  // saved state.
  stateWasReset_ = ShouldResetPlayerState(world().scenes().activeSceneName(), worldScreen);
  PlayerPrefsController::LoadInitial(stateWasReset_);
  if (stateWasReset_) {
    engine::Log::Info("MAIN - first start: the player state starts over");
    if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) a->CheckTutorialReset();
  }
  // A save from before versions were recorded is converted once, then loaded again.
  if (PlayerPrefsController::CheckNewVersionBalance(stateWasReset_)) PlayerPrefsController::LoadInitial(false);

  // Runs after the last load of the state, since it compares the saved version with the current
  // one.
  ShowWhatsNew();
  if (BankController* bank = bankController_.get()) bank->Initialize();
  if (UpgradesController* field = upgradesController_.get()) field->SetInitialStructure(true);

  // The index is the power: 0 war cry, 1 boulders, 2 arrows.
  timeReloadPower = {ConfigPrefsController::generalPowerWarCryCooldown,
                     ConfigPrefsController::generalPowerBouldersCooldown,
                     ConfigPrefsController::generalPowerArrowsCooldown};
  SetScenery();
  SetWallLife();
  if (SfxUIController* sfx = sfxUIController_.get()) sfx->CheckScenarioSfx();
  // Registered only once the state, scenery and wall are set, so code that fetches the controller
  // does not find it half built. The UI is set up after this line and can already look it up.
  LanternInjector::the().SetObject<MainController>(this);
  if (UIController* ui = GetComponent<UIController>()) ui->SetInitialStructure();
}

void MainController::ShowWhatsNew() {
  const std::string version = PlayerPrefsController::GetCurrentVersion();
  if (version == PlayerPrefsController::savedVersion) return;
  const std::optional<ChangelogData> changelog = PlayerPrefsController::GetVersionChangelog(version);
  // A version without a changelog returns without being recorded, so it is looked up again at the
  // next start.
  if (!changelog) return;
  engine::GameObject* window = engine::Resources::Instantiate("Windows/CanvasWhatsNew/GooglePlay");
  // Recorded only once the window was shown, so a missing window does not swallow the news.
  if (!window) return;
  if (auto* whatsNew = window->GetComponent<UIWhatsNewWindow>()) whatsNew->SetChangelog(*changelog);
  PlayerPrefsController::savedVersion = version;
}

void MainController::SetScenery() {
  const WorldScreen screen = worldScreen;
  std::string path;
  engine::Vec3 light;
  if (IsHomeScreen(screen)) {
    path = field::kHomeScenario;
    light = mainLightRotation;
  } else {
    path = field::ScenarioPath(EnemyPrefsController::TerrainSelected);
    light = invasionLightRotation;
  }
  // An empty path creates no scenery, but the light is still turned.
  if (!path.empty()) scenery_ = engine::Resources::Instantiate(path);
  if (engine::GameObject* l = sceneLight.get()) l->transform().SetEulerAngles(light);
}

void MainController::Start() {
  // The screen is switched before the start event goes out, so listeners find it already in place.
  ChangeScreen(worldScreen, false);
  LanternEventHandler::mainSceneStart.Dispatch();
  if (WaveController* waves = waveController_.get()) {
    // Only the plain Defend and Attack values set a wave; the Started ones do not.
    if (worldScreen == WorldScreen::Defend) waves->SetWaveBarbarian();
    if (worldScreen == WorldScreen::Attack) waves->SetWaveRoman();
  }
  if (int paid = MoneyForRate::TryRestoreRateMoney(); paid > 0)
    engine::Log::Info("MAIN - paid the interrupted rating reward: " + std::to_string(paid));
  // Kept in a field so that OnDestroy can remove the callback from the same controller that
  // received it.
  uiLayersController_ = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* layers = uiLayersController_.get())
    layers->layerClosed.AddCallback(this, &MainController::CheckOffers);
  if (AchievementsController* a = LanternInjector::the().InjectInstance<AchievementsController>()) a->CheckAchievementsWave();
  if (OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>()) packs->TryShowOffer();
}

// Without the removal the layers controller would keep a callback to a destroyed object. The
// registration is dropped only if it still points here, so a successor's entry survives.
void MainController::OnDestroy() {
  if (UILayersController* layers = uiLayersController_.get())
    layers->layerClosed.RemoveCallback(this, &MainController::CheckOffers);
  if (LanternInjector::the().InjectInstance<MainController>() == this) LanternInjector::the().RemoveObject<MainController>();
}

void MainController::ChangeScreen(WorldScreen screenToLoad, bool isComingFromVictory) {
  // Stored first, so the music and UI code called below sees the new screen if it reads the static
  // value.
  worldScreen = screenToLoad;
  if (MusicController* music = musicController_.get()) music->SetStatus(false, false, -1);
  if (UIController* ui = GetComponent<UIController>()) ui->ChangeScreen(screenToLoad, isComingFromVictory);
  // At home the wave bar shows the next wave's number.
  if (screenToLoad == WorldScreen::Upgrade)
    if (UIWaveController* bar = LanternInjector::the().InjectInstance<UIWaveController>()) bar->UpdateTopBar();
}

void MainController::LoadMap() {
  DestroyOffer();
  if (MusicController* music = musicController_.get()) music->ChangeTrack(MusicController::MAP_INDEX, -1);
  // The state reaches the store even while no engine facade is there to autosave.
  PlayerPrefsController::CheckpointSave();
  // AutoSave may decline, because its interval has not passed or its tutorial gate is closed, so
  // it cannot replace the checkpoint above. Both come before the scene change that ends this
  // controller's scene.
  if (ILanternEngine* engine = LanternInjector::the().InjectInstance<ILanternEngine>()) engine->AutoSave();
  world().scenes().LoadScene("MapScene");
}

}  // namespace castra
