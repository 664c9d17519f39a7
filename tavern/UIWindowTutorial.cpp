/*
 * Runs one tutorial window from opening to closing, with _tutorialIndex choosing the extra work at
 * each end. Start does the opening work and registers the window as a UI layer; Update turns the
 * back key into the same close call a button makes. Closing reports the step, moves the tour on
 * where the index asks for it, then plays the sound and closes the layer. A service the injector
 * does not return is skipped.
 */
#include "tavern/UIWindowTutorial.h"

#include "engine/GameObject.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"
#include "tavern/TutorialMenuButtons.h"

namespace castra {

namespace {
IGameAnalytics* Analytics() { return LanternInjector::the().InjectInstance<IGameAnalytics>(); }
void Unique(const char* event) {
  if (auto* a = Analytics()) a->SendUniqueAnalitic(event);
}
}  // namespace

void UIWindowTutorial::Start() {
  auto& inj = LanternInjector::the();
  if (_tutorialIndex == -1)
    if (auto* time = inj.InjectInstance<TimeController>()) time->FreezeGame();
  // Flag 27 is saved on opening, so quitting with this window still up does not lose the finished
  // tour.
  if (_tutorialIndex == 26) {
    PlayerPrefsController::tutorialSteps[27] = true;
    if (auto* a = Analytics()) a->SendNamedAnalitic("TutorialCompleted");
    PlayerPrefsController::SaveTutorial();
  }
  if (auto* layers = inj.InjectInstance<UILayersController>()) layer = layers->AddLayer(gameObject(), false);
  if (auto* sfx = inj.InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::WindowOpen);
}

void UIWindowTutorial::Update() {
  // Holds off the back key only; a direct call to ButtonPressCloseWindow still closes the window.
  if (!closeableByShortcut) return;
  auto* layers = LanternInjector::the().InjectInstance<UILayersController>();
  if (layers && layers->BackKeyFor(layer)) ButtonPressCloseWindow();
}

void UIWindowTutorial::ButtonPressCloseWindow() {
  auto& inj = LanternInjector::the();
  TutorialController* tutorial = inj.InjectInstance<TutorialController>();
  // Event numbers run apart from the indexes: closing 0 sends TutorialStep_3 and enters step 1,
  // closing 4 sends TutorialStep_6 and enters step 5.
  switch (_tutorialIndex) {
    case 0:
      Unique("TutorialStep_3");
      if (tutorial) tutorial->ActivateStep(1);
      break;
    case 4:
      Unique("TutorialStep_6");
      if (tutorial) tutorial->ActivateStep(5);
      break;
    case 10:
      Unique("TutorialStep_13");
      if (tutorial) tutorial->ActivateStep(11);
      break;
    case 24:
      Unique("TutorialStep_29");
      if (tutorial) tutorial->ActivateStep(25);
      break;
    case 26:
      Unique("TutorialStep_32");
      // The tour is over: the map's menu buttons come back.
      if (auto* map = inj.InjectInstance<TutorialMenuButtons>()) map->ShowMenuButtons();
      break;
    // Undoes the freeze made in Start for the same index.
    case -1:
      if (auto* time = inj.InjectInstance<TimeController>()) time->UnfreezeGame();
      break;
    default: break;
  }
  if (auto* sfx = inj.InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickClose);
  if (auto* layers = inj.InjectInstance<UILayersController>()) layers->CloseLastLayer(false);
}

}  // namespace castra
