// The display's screens, bars and pause: what it does at creation and each frame, the
// switch of canvases when the world screen changes, and the pause after a loss of focus.
#include <algorithm>
#include <cmath>

#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UIAdapter.h"
#include "map/CardPanelsUI.h"
#include "interface/UILayersController.h"
#include "map/VictoriesUI.h"
#include "state/BalancePrefsController.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"
#include "ui/UIWindowPause.h"

namespace castra {

using engine::GameObject;

namespace {
// A null reference is passed over, so callers can name panels that a scene lacks. SetActive runs
// just on a real change, which lets the screen switch call this freely.
void Show(const engine::Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }
std::string Number(float v) { return LanternFormatter::FormatNumber(v, "##0"); }
}  // namespace

// True while at least one of the three option panels is switched on. ButtonPressPause asks this,
// so hiding those panels also shuts off the pause button, the back key and the pause on lost
// focus.
bool UIController::pauseEnabled() const {
  return Shown(transformOptionsBattle) || Shown(transformOptionsUpgrade) || Shown(transformOptionsInvasionDefense);
}

// Only the battle panel is switched here. After pauseEnabled(false) the getter still answers true
// if the home or set-up panel is up.
void UIController::pauseEnabled(bool on) { Show(transformOptionsBattle, on); }

void UIController::Start() {
  // SetupCardsUI does nothing once this reference is set, so a bar that already exists is taken
  // over instead of a second one being made.
  if (!cardSelectionUI) cardSelectionUI = LanternInjector::the().InjectInstance<CardPanelsUI>();
  // Before the tutorial's own start, which enters its first step.
  HandTutorialItsControls();
  UpdateAmmoPictures();
  UpdateUIGems(false);
  UpdateSpeedButton();
  UpdateExclamationGeneral();
  UpdateExclamationUnits();
}

void UIController::Update() {
  const float dt = world().time().deltaTime;
  // Ends at the first value at or below zero: 0.01 left and a frame of 0.016 give -0.006. Code
  // that reads it has to test for greater than zero, not for equality.
  if (timeToEnableButtons > 0) timeToEnableButtons -= dt;
  // The back key on the screen itself pauses; one that just closed a window does not.
  if (auto* stack = LanternInjector::the().InjectInstance<UILayersController>();
      stack && stack->onBaseLayer() && !stack->layerClosedThisFrame && engine::Input::GetBackKeyDown())
    TryPauseAfterFocusLoss();
  if (!field()) return;
  UpdateMainUI();
  UpdateWarcryBar();
  if (IsBattleRunning(MainController::worldScreen)) {
    UpdateTowerButtons();
    UpdatePowerButtons();
  }
  UpdateCatapultButtons();
  UpdateSoldierSpawns();
}

// Runs each frame while there is a field, so a text is rebuilt only when its value differs from
// the last one kept. The level and wave bars are cheap to set and get their fill each time.
void UIController::UpdateMainUI() {
  MainController* m = main();
  UpgradesController* f = field();
  if (m && f && f->gateController()) {
    if (m->gateLifeActual != lastGateLife) {
      if (auto* t = gateLifeText.get()) t->text = Number(m->gateLifeActual) + " / " + Number(m->gateLife);
      if (auto* img = gateLifeImage.get()) img->SetFillAmount(m->gateLife > 0 ? m->gateLifeActual / m->gateLife : 0.0f);
    }
    lastGateLife = m->gateLifeActual;
  }
  if (PlayerPrefsController::playerLevel != lastPlayerLevel) {
    if (auto* t = playerLevelText.get()) t->text = std::to_string(PlayerPrefsController::playerLevel);
    lastPlayerLevel = PlayerPrefsController::playerLevel;
  }
  if (auto* img = playerLevelImage.get(); img && !BalancePrefsController::player_Exp_Levels.empty()) {
    // The shorter of the level cap and the table gives the last entry, and the level is held to
    // that range. With a cap of 50 and 40 entries, last is 39 and level 45 reads entry 39. A cap
    // of 0 gives -1, which the max() below lifts to 0, a valid index because the table is not
    // empty here.
    const int last = std::min<int>(BalancePrefsController::experience_Max_Level,
                                   static_cast<int>(BalancePrefsController::player_Exp_Levels.size())) - 1;
    const int k = std::clamp(PlayerPrefsController::playerLevel, 0, std::max(last, 0));
    const float need = static_cast<float>(BalancePrefsController::player_Exp_Levels[static_cast<size_t>(k)]);
    img->SetFillAmount(need > 0 ? PlayerPrefsController::playerExp / need : 0.0f);
  }
  const float money = PlayerPrefsController::playerMoney();
  if (money != lastPlayerMoney) {
    // Each side has its own counter. The amount is floored before it is formatted, so 99.7 shows
    // as 99 and not as a coin the player lacks.
    const bool attackSide = !IsHomeScreen(MainController::worldScreen);
    if (auto* t = (attackSide ? playerMoneyTextAttack : playerMoneyTextDefence).get()) t->text = Number(std::floor(money));
  }
  lastPlayerMoney = money;
  if (PlayerPrefsController::playerGems() != lastPlayerGems) UpdateUIGems(false);
  if (auto* img = playerWaveImage.get(); img && waves_)
    img->SetFillAmount(waves_->waveTime() > 0 ? waves_->waveTimeActual() / waves_->waveTime() : 0.0f);
}

// Switches by hiding first: the eight canvases go off, then the case for the screen sets the
// option panels and picks the base canvas for the layer stack. MainController::worldScreen has to
// hold the new screen before this is called, since UpdateUIUpgrade and SetInitialBankStatus read
// that and not the argument.
void UIController::ChangeScreen(WorldScreen screen, bool isComingFromVictory) {
  pauseEnabled(true);
  if (IsShootingPower) FinishedPowerShoot(true, {});
  if (IsShootingCatapult) FinishedCatapultShoot(true, {});
  for (auto* c : {&canvasDefence, &canvasUpgrade, &canvasUpgradeTower, &canvasUpgradeCatapult, &canvasUpgradeHeroes,
                  &canvasInvasion, &canvasDefendColony, &canvasAttack})
    Show(*c, false);
  // Option panels: battle / home menus / set-up buttons.
  auto options = [&](bool battle, bool home, bool setup) {
    Show(transformOptionsBattle, battle);
    Show(transformOptionsUpgrade, home);
    Show(transformOptionsInvasionDefense, setup);
  };
  GameObject* base = nullptr;
  switch (screen) {
    case WorldScreen::Upgrade:
      Show(transformMoreCrystalsDefence, true);
      options(false, true, false);
      // Has to come after the hiding above, because it turns the tower, catapult and hero shortcut
      // canvases back on.
      UpdateUIUpgrade();
      ShowVictories(isComingFromVictory);
      base = canvasUpgrade.get();
      break;
    case WorldScreen::UpgradeStarted:
      Show(transformMoreCrystalsDefence, false);
      options(true, false, false);
      UpdateUIDefence();
      HideVictories();
      base = canvasDefence.get();
      break;
    case WorldScreen::Attack:
      Show(transformMoreCrystalsAttack, true);
      options(false, false, true);
      base = canvasInvasion.get();
      break;
    case WorldScreen::AttackStarted:
      Show(transformMoreCrystalsAttack, false);
      options(true, false, false);
      UpdateUIAttack();
      base = canvasAttack.get();
      break;
    case WorldScreen::Defend:
      Show(transformMoreCrystalsAttack, true);
      options(false, false, true);
      UpdateUIUpgrade();
      base = canvasDefendColony.get();
      break;
    case WorldScreen::DefendStarted:
      Show(transformMoreCrystalsAttack, false);
      options(true, false, false);
      UpdateUIDefence();
      base = canvasDefence.get();
      break;
  }
  if (base)
    if (auto* stack = LanternInjector::the().InjectInstance<UILayersController>()) stack->SetBaseLayer(base);
  // Comes after the switch because the cases may just have turned these panels on. Until step 27
  // is recorded they are hidden again; the battle's panel is left alone, so a battle can still be
  // paused during the tour.
  if (!PlayerPrefsController::tutorialSteps[27]) {
    Show(transformOptionsUpgrade, false);
    Show(transformOptionsInvasionDefense, false);
    Show(transformMoreCrystalsAttack, false);
    Show(transformMoreCrystalsDefence, false);
  }
  // The money counter of the new side is written in the next frame.
  lastPlayerMoney = -1;
  SetInitialBankStatus();
}

void UIController::ShowVictories(bool isAddingVictory) {
  // One track at a time: the one already there is shown again.
  VictoriesUI* track = LanternInjector::the().InjectInstance<VictoriesUI>();
  if (!track)
    if (GameObject* go = engine::Resources::Instantiate(VictoriesUI::kHomePath)) track = go->GetComponent<VictoriesUI>();
  if (!track) return;
  track->Initialize(isAddingVictory);
  track->Show();
}

void UIController::HideVictories() {
  if (VictoriesUI* track = LanternInjector::the().InjectInstance<VictoriesUI>()) track->Hide();
}

void UIController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && MainController::pauseOnBlurScreen()) TryPauseAfterFocusLoss();
}

void UIController::OnApplicationPause(bool paused) {
  if (paused && MainController::pauseOnBlurScreen()) TryPauseAfterFocusLoss();
}

void UIController::TryPauseAfterFocusLoss() {
  // These steps are left unpaused. At 7, 12 and 16 the tour waits for the units, general or
  // ballista window to be opened; 8 and 13 are the steps set when the first two open.
  const int step = TutorialController::ActualIndexFromStore();
  if (step == 7 || step == 8 || step == 12 || step == 13 || step == 16) return;
  // A rewarded video can take the focus away itself, and that must not leave a pause window behind
  // it.
  if (auto* e = LanternInjector::the().InjectInstance<ILanternEngine>(); e && e->IsVideoRewardPlaying()) return;
  ButtonPressPause();
}

void UIController::ButtonPressPause() {
  if (VictoriesUI::IsRequiredIdleScreen || !pauseEnabled()) return;
  Click();
  if (MainController* m = main()) m->HideOffer();
  // A frozen game already has its pause window (or another freezing one): never two.
  if (world().time().timeScale != 0) engine::Resources::Instantiate(UIWindowPause::PATH);
}

}  // namespace castra
