/*
 * Drives the battle display: it shows cooldowns on the tower, power and catapult buttons, turns
 * presses into orders for UpgradesController, and announces how battles end. The Update methods
 * advance or read the timers and set each button's look; those using deltaTime are meant to run
 * once a frame. A power or catapult that needs a target works in two steps: the press hides the
 * battle canvas, shows the target zone and raises a flag, and the matching Finished method fires
 * or cancels and takes that state down again. On the AttackStarted screen the same updates fire
 * the enemy city's towers and catapults without a press.
 */
#include "ui/UIController.h"

#include <vector>

#include "battle/CatapultController.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/Touch_Battle.h"
#include "battle/TowerController.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/TweenUITransforms.h"
#include "interface/UIAdapter.h"
#include "map/CardPanelsUI.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;
using engine::ui::Button;
using engine::ui::Image;

namespace {
// Tints used by SetLook: white leaves the sprite's own colours, red marks a button that is not
// ready.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0.25f, 0.2f, 1};

// True on the upgrade and defend screens, before and after the start. Callers use the attack
// widgets for the rest, so a new defending screen has to be added here.
bool DefendingScreen(WorldScreen s) {
  return s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted || s == WorldScreen::Defend ||
         s == WorldScreen::DefendStarted;
}
}  // namespace

// The canvases are built first, unless they already exist, because the later steps work on their
// objects. Registration comes last, so whoever gets this controller from the injector finds a
// finished display.
void UIController::Awake() {
  if (!canvasDefence) BuildBattleCanvases();
  if (!canvasUpgrade) BuildDisplay();
  // The level panel belongs to the home city's screens.
  if (engine::GameObject* exp = transformExp.get())
    exp->SetActive(IsHomeScreen(MainController::worldScreen));
  if (GameObject* zone = warfareZoneObject.get()) zone->SetActive(false);
  HideWarcryBar();
  if (const WorldScreen screen = MainController::worldScreen; !IsHomeScreen(screen)) {
    SetupCardsUI();
    MovePanelsForBattleSetUp(screen);
  }
  if (UIAdapter::IsIPhoneX())
    if (UIAdapter* adapter = UIAdapter::instance()) adapter->AdaptMain();
  // One object under three types; OnDestroy has to undo each of them.
  LanternInjector::the().SetObject<UIController>(this);
  LanternInjector::the().SetObject<UIMenuHost>(this);
  LanternInjector::the().SetObject<UIGemCounter>(this);
}

// Each entry is removed only if it still points to this object. If another controller has
// registered in the meantime, its entry must survive the end of this one.
void UIController::OnDestroy() {
  if (LanternInjector::the().InjectInstance<UIController>() == this) LanternInjector::the().RemoveObject<UIController>();
  if (LanternInjector::the().InjectInstance<UIMenuHost>() == this) LanternInjector::the().RemoveObject<UIMenuHost>();
  if (LanternInjector::the().InjectInstance<UIGemCounter>() == static_cast<UIGemCounter*>(this))
    LanternInjector::the().RemoveObject<UIGemCounter>();
  // Destroyed in the middle of an aim, the controller leaves neither flag set.
  IsShootingPower = IsShootingCatapult = false;
}

// Fetches the controllers from this object up front. main() and field() look again if theirs is
// still empty.
void UIController::SetInitialStructure() {
  main_ = GetComponent<MainController>();
  field_ = GetComponent<UpgradesController>();
  waves_ = GetComponent<WaveController>();
}

MainController* UIController::main() {
  if (!main_) main_ = GetComponent<MainController>();
  return main_.get();
}

// Tries this object first, then the injector. The result can still be null, so callers test it.
UpgradesController* UIController::field() {
  if (!field_) field_ = GetComponent<UpgradesController>();
  if (!field_) field_ = LanternInjector::the().InjectInstance<UpgradesController>();
  return field_.get();
}

void UIController::Click() {
  if (SfxUIController* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickDefault);
}

// Keeps interactable state and tint in step; either pointer may be null. The update methods call
// it repeatedly, and comparing first avoids writing unchanged values. The two are compared
// separately, so one that has drifted is corrected even if the other is right.
void UIController::SetLook(Button* button, Image* image, bool ready) {
  // Only what differs changes.
  if (button && button->interactable() != ready) button->SetInteractable(ready);
  const engine::Color c = ready ? kWhite : kRed;
  if (image && !(image->color == c)) image->color = c;
}

// --- The towers ---------------------------------------------------------------------------

bool UIController::TowerVolleyReady() const {
  // Reads field_ directly because the method is const and field() may fill the cache.
  // UpdateTowerButtons calls field() first. A full reload is not enough: at least one tower needs
  // a target.
  const UpgradesController* f = field_.get();
  if (!f || f->towerTimeReloadCounter < f->towerTimeReload) return false;
  for (TowerController* t : f->towersController())
    if (t && t->TargetObject()) return true;
  return false;
}

void UIController::UpdateTowerButtons() {
  UpgradesController* f = field();
  // Without a tower in the first slot the reload does not advance either.
  if (!f || !f->towersController()[0]) return;
  using C = ConfigPrefsController;
  const WorldScreen screen = MainController::worldScreen;
  // In a running invasion the towers belong to the enemy, so the enemy's level sets the speed.
  const int level = screen == WorldScreen::AttackStarted ? EnemyPrefsController::TowerLvl : PlayerPrefsController::TowerLvl;
  // The counter grows by base * (1 + perLevel * level) a second. With a base of 1, 0.1 per level
  // and level 5 that is 1.5, so a reload of 30 takes 20 seconds. It is not capped and runs on
  // while no tower has a target.
  f->towerTimeReloadCounter += world().time().deltaTime *
                               (C::cooldownTowerBase + C::cooldownTowerBase * C::cooldownTowerPerLevel * static_cast<float>(level));
  // A reload time of zero shows as full and avoids a division by zero.
  if (Image* img = buttonTowerImage.get())
    img->SetFillAmount(f->towerTimeReload > 0 ? f->towerTimeReloadCounter / f->towerTimeReload : 1.0f);
  const bool ready = TowerVolleyReady();
  if (screen == WorldScreen::AttackStarted) {
    if (ready) ButtonPressShootTower();  // the enemy city fires by itself
    return;
  }
  // On the Attack screen, before the start, counter and fill run but the look is left alone.
  if (screen != WorldScreen::Attack) SetLook(buttonDefenceTower.get(), buttonTowerImage.get(), ready);
}

// Serves the player's press and the enemy's automatic volley; click sound and general's order
// belong to the defending player. Readiness is not tested here: the player is held back by the
// disabled button, and the automatic call has tested it.
void UIController::ButtonPressShootTower() {
  const bool defending = DefendingScreen(MainController::worldScreen);
  if (defending) Click();
  UpgradesController* f = field();
  if (!f) return;
  // Reset before firing, so the next update starts a new reload.
  f->towerTimeReloadCounter = 0;
  SetLook(buttonDefenceTower.get(), buttonTowerImage.get(), false);
  for (TowerController* t : f->towersController())
    if (t && t->TargetObject()) t->ShootVolt();
  if (defending) f->OrderGeneral();
}

// --- Powers and catapults -------------------------------------------------------------------

void UIController::ShowBattleCanvas(bool on) {
  // Records what was last asked for, even if the canvas is missing or is not shown again below.
  battleCanvasHidden_ = !on;
  // The battle canvas of the screen; shown again only where it is the screen's own.
  const WorldScreen screen = MainController::worldScreen;
  // Hiding works on whatever screen is current; showing needs a running battle, so an aim that
  // finishes after the battle does not bring the buttons back.
  GameObject* canvas = DefendingScreen(screen) ? canvasDefence.get() : canvasAttack.get();
  if (canvas && (!on || IsBattleRunning(screen))) canvas->SetActive(on);
}

// Power 0, the war cry, needs no target and acts at once. Powers 1 and 2 start an aim that
// FinishedPowerShoot must end, or the canvas stays hidden.
void UIController::ButtonPressPower(int powerIndex) {
  if (powerIndex < 0 || powerIndex > 2) return;
  Click();
  const size_t i = static_cast<size_t>(powerIndex);
  if (DefendingScreen(MainController::worldScreen))
    SetLook(buttonDefencePower[i].get(), imageDefencePower[i].get(), false);
  else
    SetLook(buttonAttackPower[i].get(), imageAttackPower[i].get(), false);
  UpgradesController* f = field();
  if (powerIndex == 0) {
    if (f) {
      f->OrderGeneral();
      f->OrderGeneralWarcry();
    }
    return;
  }
  ShowBattleCanvas(false);
  if (GameObject* zone = warfareZoneObject.get()) zone->SetActive(true);
  IsShootingPower = true;
  // The war cry is left out of this numbering: button 1 gives 0, the boulders, and button 2 gives
  // 1, the archers' shower.
  PowerIndex = powerIndex - 1;
}

// Starts an aim for catapult 0 or 1. The button goes red before a shot is made; if the aim is
// cancelled, UpdateCatapultButtons restores the look from ready().
void UIController::ButtonPressShootCatapult(int catapultIndex) {
  if (catapultIndex < 0 || catapultIndex > 1) return;
  Click();
  const size_t i = static_cast<size_t>(catapultIndex);
  SetLook(buttonCatapult[i].get(), imageCatapult[i].get(), false);
  IsShootingCatapult = true;
  CatapultIndex = catapultIndex;
  ShowBattleCanvas(false);
  if (GameObject* zone = warfareZoneObject.get()) zone->SetActive(true);
}

// Ends the aim whether or not a shot follows; positionTarget is ignored on a cancel. Without a
// field controller nothing is fired, but the display is still restored.
void UIController::FinishedPowerShoot(bool isCanceled, Vec3 positionTarget) {
  if (!isCanceled)
    if (UpgradesController* f = field()) {
      if (DefendingScreen(MainController::worldScreen)) f->OrderGeneral();
      f->ShootPower(positionTarget);
    }
  ShowBattleCanvas(true);
  if (GameObject* zone = warfareZoneObject.get()) zone->SetActive(false);
  IsShootingPower = false;
}

void UIController::FinishedCatapultShoot(bool isCanceled, Vec3 positionTarget) {
  UpgradesController* f = field();
  if (!isCanceled && f) {
    f->OrderGeneral();
    // The index was stored at the press and the list is fetched anew, so the range is checked
    // again before use.
    if (CatapultIndex >= 0 && CatapultIndex < static_cast<int>(f->catapultsController().size()))
      if (CatapultController* c = f->catapultsController()[static_cast<size_t>(CatapultIndex)]) c->ShootBoulder(positionTarget);
  }
  const WorldScreen screen = MainController::worldScreen;
  // The canvas comes back only if the defence is still running; zone and flag are cleared in
  // either case.
  if (screen == WorldScreen::UpgradeStarted || screen == WorldScreen::DefendStarted) ShowBattleCanvas(true);
  if (GameObject* zone = warfareZoneObject.get()) zone->SetActive(false);
  IsShootingCatapult = false;
}

// The enemy's shot: it collects the positions of living soldiers from the friendly cohorts and
// fires at one picked at random, with no aiming step.
void UIController::ButtonPressShootCatapultAI(int catapultIndex) {
  UpgradesController* f = field();
  if (!f || catapultIndex < 0 || catapultIndex >= static_cast<int>(f->catapultsController().size())) return;
  CatapultController* c = f->catapultsController()[static_cast<size_t>(catapultIndex)];
  if (!c) return;
  std::vector<Vec3> targets;
  // Entries can be empty for cohorts as well as soldiers, so both are tested.
  for (const auto& ref : f->cohortsFriendArray) {
    const Cohort* cohort = ref.get();
    if (!cohort) continue;
    for (const auto& s : cohort->soldiersArray) {
      const CohortSoldier* soldier = s.get();
      if (!soldier || !(soldier->statsHP > 0)) continue;
      const Vec3 p = soldier->transform().position();
      // Soldiers at x 68 or more are no targets: 67.9 counts, 68 does not. Each soldier adds one
      // entry, so a large cohort draws fire more often than a small one.
      if (p.x < 68) targets.push_back(p);
    }
  }
  if (targets.empty()) return;  // stays ready and asks again next frame
  c->ShootBoulder(targets[static_cast<size_t>(world().random().Range(0, static_cast<int>(targets.size())))]);
}

// Starts the bar full; UpdateWarcryBar then drains it.
void UIController::ShowWarcryBar(const std::string& text) {
  if (GameObject* bar = playerWarcryBar.get()) bar->SetActive(true);
  if (engine::ui::Text* t = textWarcryBar.get()) t->text = text;
  if (Image* fill = imageWarcryBar.get()) fill->SetFillAmount(1);
}

void UIController::HideWarcryBar() {
  if (GameObject* bar = playerWarcryBar.get()) bar->SetActive(false);
}

// Counts the war cry down and shows the share left: 2.5 of 10 seconds gives 0.25. The time is
// clamped to 0, and FinishWarCry runs in the call that reaches it; later calls stop at the first
// test until a new time is set.
void UIController::UpdateWarcryBar() {
  UpgradesController* f = field();
  if (!f || !(f->timeWarcryActual > 0)) return;
  f->timeWarcryActual -= world().time().deltaTime;
  if (f->timeWarcryActual < 0) f->timeWarcryActual = 0;
  if (Image* fill = imageWarcryBar.get())
    fill->SetFillAmount(f->timeWarcry() > 0 ? f->timeWarcryActual / f->timeWarcry() : 0.0f);
  if (f->timeWarcryActual <= 0) f->FinishWarCry();
}

// Reads the power counters without advancing them. Slots are 0 war cry, 1 boulders, 2 archers'
// shower, and the ownership, button and timer arrays must keep that order.
void UIController::UpdatePowerButtons() {
  const WorldScreen screen = MainController::worldScreen;
  if (screen != WorldScreen::UpgradeStarted && screen != WorldScreen::AttackStarted && screen != WorldScreen::DefendStarted)
    return;
  MainController* m = main();
  if (!m) return;
  // The boulder shower by the same rule that shows its button.
  const bool owned[3] = {PlayerPrefsController::GeneralTechPowers_WarCry > 0, BouldersOwned(),
                         PlayerPrefsController::GeneralTechPowers_ArchersShower > 0};
  const bool attack = screen == WorldScreen::AttackStarted;
  for (size_t k = 0; k < 3; ++k) {
    // A power not owned keeps its widgets untouched.
    if (!owned[k]) continue;
    Button* b = attack ? buttonAttackPower[k].get() : buttonDefencePower[k].get();
    Image* img = attack ? imageAttackPower[k].get() : imageDefencePower[k].get();
    // A cooldown of zero shows as full, and a counter of 0 already counts as ready.
    const float cooldown = m->timeReloadPower[k];
    if (img) img->SetFillAmount(cooldown > 0 ? m->timeReloadPowerCounter[k] / cooldown : 1.0f);
    SetLook(b, img, m->timeReloadPowerCounter[k] >= cooldown);
  }
}

// Index i joins a catapult to its button and image. In a running invasion a ready catapult fires
// by itself; the defending screens get the ready look; elsewhere only the fill changes.
void UIController::UpdateCatapultButtons() {
  UpgradesController* f = field();
  if (!f) return;
  const WorldScreen screen = MainController::worldScreen;
  const auto cats = f->catapultsController();
  for (size_t i = 0; i < cats.size(); ++i) {
    CatapultController* c = cats[i];
    if (!c) continue;
    if (Image* img = imageCatapult[i].get()) img->SetFillAmount(c->TimeReload > 0 ? c->TimeReloadCounter / c->TimeReload : 1.0f);
    if (screen == WorldScreen::AttackStarted) {
      if (c->ready()) ButtonPressShootCatapultAI(static_cast<int>(i));
    } else if (DefendingScreen(screen)) {
      SetLook(buttonCatapult[i].get(), imageCatapult[i].get(), c->ready());
    }
  }
}

// --- Camera and outcomes ----------------------------------------------------------------------

void UIController::ShowLevelUI() {
  ++levelUIShown_;
  if (PlayerPrefsController::tutorialSteps[27])
    if (CardPanelsUI* bar = cardSelectionUI.get()) bar->AnimateCardSelection();
  const WorldScreen screen = MainController::worldScreen;
  // Stays null on screens without a start button, and then nothing is animated.
  GameObject* start = nullptr;
  if (screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted) start = buttonStartDefend.get();
  if (screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted) start = buttonStartInvasion.get();
  if (start)
    if (TweenUITransforms* t = start->GetComponent<TweenUITransforms>()) t->TweenFromTo();
}

// The new object is not kept, so this controller cannot close a banner later.
void UIController::CreateBanner(const char* path) { engine::Resources::Instantiate(path); }

namespace {
// Silent when no sound controller is registered; CameraTo likewise does nothing without a battle
// camera.
void Sound(SfxUI s) {
  if (SfxUIController* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
void CameraTo(float x) {
  if (Touch_Battle* cam = LanternInjector::the().InjectInstance<Touch_Battle>()) cam->MoveCameraToPosition(x);
}
}  // namespace

void UIController::WinWave() {
  RemoveTutorialLabels();
  Sound(SfxUI::WinWave);
  CreateBanner("Canvas/Message/CanvasWin");
  CameraTo(61);
  UpdateExclamationGeneral();
  UpdateExclamationUnits();
  // The wave just won is still the current one: the flow counts it later.
  const int wave = PlayerPrefsController::playerWave();
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) {
    // With this step already marked done, a win in waves 1 to 5 is reported as an anomaly instead
    // of a tutorial step.
    if (PlayerPrefsController::tutorialSteps[26]) {
      if (wave >= 1 && wave <= 5) a->SendUniqueAnalitic("tutorialAnomalyDetected");
    } else {
      static const char* kSteps[] = {"TutorialStep_5", "TutorialStep_9", "TutorialStep_15", "TutorialStep_23",
                                     "TutorialStep_33"};
      // Wave 3 sends kSteps[2], TutorialStep_15. The range test keeps the index within the five
      // names, and later waves send nothing.
      if (wave >= 1 && wave <= 5) a->SendUniqueAnalitic(kSteps[wave - 1]);
    }
  }
}

// Follows WinWave without the analytics.
void UIController::LoseWave() {
  RemoveTutorialLabels();
  Sound(SfxUI::LoseWave);
  CreateBanner("Canvas/Message/CanvasLose");
  CameraTo(61);
  UpdateExclamationGeneral();
  UpdateExclamationUnits();
}

// Unlike WinWave it leaves camera, tutorial labels and exclamation marks alone. TutorialStep_28 is
// sent only while the stored tutorial index is 23.
void UIController::WinInvasion() {
  Sound(SfxUI::WinInvasion);
  if (TutorialController::ActualIndexFromStore() == 23)
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_28");
  CreateBanner("Canvas/Message/CanvasWin");
}

// Uses the invasion sound, not the one of WinWave, and sends no analytics.
void UIController::WinWaveDefend() {
  Sound(SfxUI::WinInvasion);
  CreateBanner("Canvas/Message/CanvasWin");
}

void UIController::LoseInvasion() {
  Sound(SfxUI::LoseInvasion);
  CreateBanner("Canvas/Message/CanvasLose");
}

void UIController::LoseWaveDefend() {
  Sound(SfxUI::LoseInvasion);
  CreateBanner("Canvas/Message/CanvasLose");
}

}  // namespace castra
