/*
 * Runs the guided first tour, one numbered step from 0 to 27 at a time. Start opens step 0 on the
 * home screen while the first flag is unset; ActivateStep marks the stored flags, swaps the
 * tutorial window, shows or hides buttons and lights glows. Steps build on what earlier ones left:
 * a kept window, a frozen game, a locked general's window or a hidden close button is released by
 * a following step, so the order matters. The technology windows are found through the injector at
 * the moment of use and skipped when absent.
 */
#include "tavern/TutorialController.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/TimeController.h"
#include "progression/UIGeneralTechnology.h"
#include "progression/UIUnitsUpgrade.h"
#include "state/BalancePrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "state/TranslationsController.h"
#include "ui/UIController.h"

namespace castra {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Inert: not pressable, its image greyed; live: the reverse.
void Live(const engine::Ref<engine::ui::Button>& b, const engine::Ref<engine::ui::Image>& img, bool live) {
  if (b) b->SetInteractable(live);
  if (img) img->color = live ? engine::Color{1, 1, 1, 1} : engine::Color{0.4f, 0.4f, 0.4f, 1};
}
// A scale tween cut off midway would leave the object at an odd size, so the scale goes back to 1.
void StopTweens(const engine::Ref<engine::GameObject>& go) {
  if (!go) return;
  engine::Tween::CancelAll(go.get());
  go->transform().SetLocalScale({1, 1, 1});
}
void Money(int price) { PlayerPrefsController::playerMoney(static_cast<float>(price)); }
int PriceAt(const std::vector<int>& table, size_t i) { return i < table.size() ? table[i] : 0; }
UIUnitsUpgrade* Units() { return LanternInjector::the().InjectInstance<UIUnitsUpgrade>(); }
UIGeneralTechnology* General() { return LanternInjector::the().InjectInstance<UIGeneralTechnology>(); }
// The general's window while the tour forces its first purchase: the rest inert and grey.
void LockGeneral(UIGeneralTechnology& g, bool locked) {
  for (const auto& b : g.tutorialButtonsArray)
    if (b) b->SetInteractable(!locked);
  for (const auto& img : g.tutorialImagesArray)
    if (img) img->color = locked ? engine::Color{0.4f, 0.4f, 0.4f, 1} : engine::Color{1, 1, 1, 1};
}
// The tour moved money and levels: the home upgrade panel shows their prices again.
void RefreshUpgradePanel() {
  if (UIController* ui = LanternInjector::the().InjectInstance<UIController>()) ui->UpdateUIUpgrade();
}
// Glows 6 to 9 live in the technology windows, which are open when a step lights them.
engine::GameObject* WindowGlow(int k) {
  // Null, for another index or a window not registered, sends SetGlow on to its own glows array.
  if (k == 6 || k == 7) {
    UIUnitsUpgrade* u = Units();
    return u ? (k == 6 ? u->tutorialGlowUpgrade : u->tutorialGlowClose).get() : nullptr;
  }
  if (k == 8 || k == 9) {
    UIGeneralTechnology* g = General();
    return g ? (k == 8 ? g->tutorialGlowUpgrade : g->tutorialGlowClose).get() : nullptr;
  }
  return nullptr;
}
}  // namespace

// Gives the index of the first unset flag. With steps taken in order, step 8 leaves flags 0 to 7
// set and the answer is 8, while step 9 sets both 8 and 9 and the answer is 10. A flag set beyond
// a gap does not count.
int TutorialController::ActualIndexFromStore() {
  const auto& steps = PlayerPrefsController::tutorialSteps;
  for (size_t i = 0; i < steps.size(); ++i)
    if (!steps[i]) return static_cast<int>(i);
  return kFinished;
}

// Most steps set the flag one below their own number. Steps 0, 1 and 10 set none: step 2 covers
// flags 0 and 1, and step 9 has already set flag 9. Together the steps cover flags 0 to 26 once
// each.
std::vector<int> TutorialController::FlagsOf(int step) {
  if (step == 2) return {0, 1};
  if (step == 9) return {8, 9};
  if ((step >= 3 && step <= 8) || (step >= 11 && step <= 27)) return {step - 1};
  return {};
}

void TutorialController::Awake() { LanternInjector::the().SetObject<TutorialController>(this); }

void TutorialController::OnDestroy() {
  if (LanternInjector::the().InjectInstance<TutorialController>() == this)
    LanternInjector::the().RemoveObject<TutorialController>();
}

void TutorialController::Start() {
  const WorldScreen s = MainController::worldScreen;
  const bool home = s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted;
  // A device language the game does not offer, and no choice stored (a new or reset save):
  // the player picks one.
  const TranslationsController* language = LanternInjector::the().InjectInstance<TranslationsController>();
  const bool askLanguage = language && language->systemLanguageNotFound &&
                           !engine::Prefs::HasKey(TranslationsController::SELECTED_LANGUAGE);
  // Flag 0 is first set by step 2, so a tour left during step 0 or 1 begins again from step 0.
  if (home && world().scenes().activeSceneName() == "MainScene" && !PlayerPrefsController::tutorialSteps[0]) {
    ActivateStep(0);
    // The language window sends the tour's first two funnel events itself.
    if (askLanguage) {
      TranslationsController::CreateLanguageSelectionInstance();
    } else if (!PlayerPrefsController::tutorialSteps[26]) {
      if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) {
        a->SendUniqueAnalitic("TutorialStep_1");
        a->SendUniqueAnalitic("TutorialStep_2");
      }
    }
  }
  // A finished tour still asks for a missing language, on whichever screen this starts.
  if (askLanguage && PlayerPrefsController::tutorialSteps[26]) TranslationsController::CreateLanguageSelectionInstance();
}

// objectTutorial holds one window. Keeping a second replaces the handle without destroying the
// first, so DestroyKept has to run before if the old window should go. It cannot reach a window
// shown with keep false.
engine::GameObject* TutorialController::ShowWindow(int n, bool keep) {
  engine::GameObject* w = engine::Resources::Instantiate(pathTutorials + std::to_string(n));
  if (keep) objectTutorial = w;
  return w;
}

void TutorialController::DestroyKept() {
  if (objectTutorial) engine::Destroy(objectTutorial.get());
  objectTutorial = nullptr;
}

// A glow in an open technology window takes precedence over the entry of the same index in glows.
// Old tweens are cancelled first, since ClearGlow hides glows without stopping them and a second
// pulse would run on top.
void TutorialController::SetGlow(int k) {
  if (k < 0 || k >= kGlowCount) return;
  if (engine::GameObject* windowGlow = WindowGlow(k)) {
    engine::Tween::CancelAll(windowGlow);
    windowGlow->SetActive(true);
    engine::Tween::Color(windowGlow, {1, 1, 1, 0.25f}, 0.4f).SetEase(engine::Ease::InOutSine).SetLoopPingPong().SetIgnoreTimeScale(true);
    return;
  }
  engine::ui::Image* glow = glows[static_cast<size_t>(k)].get();
  if (!glow) return;
  engine::Tween::CancelAll(glow->gameObject());
  glow->color = engine::Color::White();
  glow->SetEnabled(true);
  engine::Tween::Color(glow, {1, 1, 1, 0.25f}, 0.4f).SetEase(engine::Ease::InOutSine).SetLoopPingPong().SetIgnoreTimeScale(true);
}

void TutorialController::ClearGlow() {
  for (auto& g : glows)
    if (g) g->SetEnabled(false);
  for (int k = 6; k <= 9; ++k)
    if (engine::GameObject* g = WindowGlow(k)) g->SetActive(false);
}

// Entering a step records the ones before it as done, so the flags are set before its window
// opens. An index outside 0 to 27 changes nothing; activating a step again repeats its effects.
void TutorialController::ActivateStep(int n) {
  if (n < 0 || n > 27) return;
  activeStep_ = n;
  for (int f : FlagsOf(n)) PlayerPrefsController::tutorialSteps[static_cast<size_t>(f)] = true;
  TimeController* time = LanternInjector::the().InjectInstance<TimeController>();
  // All five are written on each call, so a button not passed as true is hidden whatever the step
  // before left.
  auto homeButtons = [this](bool general, bool map, bool tech, bool wave, bool menu) {
    Show(butttonGeneral, general);
    Show(butttonMap, map);
    Show(butttonTech, tech);
    Show(butttonWave, wave);
    Show(menuUpgrades, menu);
  };
  auto towersAndCatapults = [this](bool on) {
    Show(buttonUpgradesTowers, on);
    Show(buttonUpgradesCatapults, on);
  };
  auto glow = [this](std::initializer_list<int> ks) {
    ClearGlow();
    for (int k : ks) SetGlow(k);
  };
  switch (n) {
    case 0:
      ShowWindow(0, false);
      homeButtons(false, false, false, false, false);
      break;
    case 1:
      ShowWindow(1, true);
      Show(butttonWave, true);
      glow({0});
      break;
    case 2:
      DestroyKept();
      ShowWindow(2, true);
      // Step 3 has to follow, as it is the one that lifts this freeze.
      if (time) time->FreezeGame();
      glow({11});
      break;
    case 3:
      DestroyKept();
      // Back to the speed the freeze saved (never to a scale of 0).
      if (time) time->UnfreezeGame();
      ClearGlow();
      break;
    case 4:
      ShowWindow(4, false);
      homeButtons(false, false, false, false, false);
      break;
    case 5:
      ShowWindow(5, true);
      homeButtons(false, false, false, false, true);
      towersAndCatapults(false);
      glow({1, 2});
      break;
    case 6:
      DestroyKept();
      homeButtons(false, false, false, true, true);
      towersAndCatapults(false);
      glow({0});
      break;
    case 7:
      ShowWindow(7, true);
      StopTweens(butttonWave);
      homeButtons(false, false, true, false, false);
      towersAndCatapults(false);
      glow({3});
      break;
    case 8:
      DestroyKept();
      ShowWindow(8, true);
      // The money goes in before UpdateWindowStatus, so the refreshed window can already count it.
      // The close button stays hidden until step 9, which holds the player at the forced purchase.
      Money(PriceAt(BalancePrefsController::price_Soldiers_Melee, 0));
      if (UIUnitsUpgrade* u = Units()) {
        u->UpdateWindowStatus();
        Show(u->tutorialButtonClose, false);
      }
      glow({6});
      break;
    case 9:
      DestroyKept();
      if (UIUnitsUpgrade* u = Units()) Show(u->tutorialButtonClose, true);
      glow({7});
      break;
    case 10:
      ShowWindow(10, false);
      Show(menuUpgrades, false);
      Show(butttonTech, false);
      Show(butttonWave, false);
      if (UIUnitsUpgrade* u = Units()) StopTweens(u->tutorialButtonClose);
      ClearGlow();
      break;
    case 11:
      homeButtons(false, false, true, true, true);
      towersAndCatapults(false);
      RefreshUpgradePanel();
      glow({0});
      break;
    case 12:
      ShowWindow(12, true);
      StopTweens(butttonWave);
      homeButtons(true, false, false, false, false);
      glow({5});
      break;
    case 13:
      DestroyKept();
      ShowWindow(13, true);
      if (UIGeneralTechnology* g = General()) {
        // Step 14 undoes both this lock and the hidden close button; without it the player could
        // not leave by that button.
        LockGeneral(*g, true);
        Show(g->tutorialButtonClose, false);
      }
      glow({8});
      break;
    case 14:
      DestroyKept();
      if (UIGeneralTechnology* g = General()) {
        LockGeneral(*g, false);
        Show(g->tutorialButtonClose, true);
      }
      glow({9});
      break;
    case 15:
      ShowWindow(15, true);
      Show(menuUpgrades, true);
      Live(buttonButtonUpgradesArcher, buttonImageUpgradesArcher, false);
      Live(buttonButtonGeneral, {}, false);
      if (UIGeneralTechnology* g = General()) StopTweens(g->tutorialButtonClose);
      // Two wall levels are paid for at once: with prices {100, 150, 200} the sum is 150 + 200 =
      // 350. A missing entry counts as 0.
      Money(PriceAt(BalancePrefsController::price_Walls, 1) + PriceAt(BalancePrefsController::price_Walls, 2));
      glow({1});
      break;
    case 16:
      DestroyKept();
      ShowWindow(16, true);
      Live(buttonButtonUpgradesArcher, buttonImageUpgradesArcher, true);
      Live(buttonButtonGeneral, {}, true);
      homeButtons(false, false, false, false, false);
      glow({12});
      break;
    case 17:
      DestroyKept();
      if (buttonAmmoTower) engine::Tween::CancelAll(buttonAmmoTower.get());
      ClearGlow();
      break;
    case 18:
      RefreshUpgradePanel();
      homeButtons(true, false, true, true, true);
      glow({0});
      break;
    case 19:
      ShowWindow(19, true);
      homeButtons(true, true, true, true, true);
      // All the home buttons are visible here, but general, technology and wave are made inert
      // along with the wall, archer and tower upgrades, which leaves the map, lit by glow 4, as
      // the way on.
      Live(buttonButtonUpgradesWall, buttonImageUpgradesWall, false);
      Live(buttonButtonUpgradesArcher, buttonImageUpgradesArcher, false);
      Live(buttonButtonUpgradesTower, buttonImageUpgradesTower, false);
      Live(buttonButtonGeneral, {}, false);
      Live(buttonButtonTech, buttonImageTech, false);
      Live(buttonButtonUpgradesWave, {}, false);
      StopTweens(butttonWave);
      glow({4});
      break;
    case 20:
      ShowWindow(20, true);
      Show(buttonBackMap, false);
      break;
    case 21:
      DestroyKept();
      ShowWindow(21, true);
      Show(buttonCancelAttackWindow, false);
      break;
    case 22: DestroyKept(); break;
    // With the steps run in order, flags 0 to 22 are set by now; this step saves them and changes
    // nothing on screen.
    case 23: PlayerPrefsController::SaveTutorial(); break;
    case 24:
      ShowWindow(24, true);
      Show(buttonBackMap, false);
      break;
    case 25: ShowWindow(25, true); break;
    case 26: DestroyKept(); break;
    case 27:
      // Flag 26 was set at the top of this call, so the save already counts the tour as finished.
      PlayerPrefsController::SaveTutorial();  // before the final window opens
      ShowWindow(27, true);
      Show(buttonBackMap, true);
      break;
  }
}

}  // namespace castra
