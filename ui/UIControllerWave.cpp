// The buttons that start a battle: the next home wave, an invasion, a colony defence.
#include "battle/UpgradesController.h"
#include "engine/Resources.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "map/CardPanelsUI.h"
#include "map/CardsController.h"
#include "map/VictoriesUI.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {

namespace {
// Music and Sound do nothing when their controller is not registered, so a battle starts without
// them too.
void Music(int track) {
  if (auto* m = LanternInjector::the().InjectInstance<MusicController>()) m->ChangeTrack(track);
}
void Sound(SfxUI s) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
}  // namespace

// Starts the home wave from the Upgrade screen only. The checks come before any side effect, so a
// refused press leaves the idle guard, the offer and the tutorial untouched.
void UIController::ButtonPressNextWave() {
  // Inert in the scene's first second, not even the click.
  if (VictoriesUI::IsRequiredIdleScreen || timeToEnableButtons > 0) return;
  MainController* m = main();
  if (!m || MainController::worldScreen != WorldScreen::Upgrade) return;
  ResetIncomeIdleGuard();
  Click();
  m->HideOffer();
  UpdateCatapultsImage();
  auto* analytics = LanternInjector::the().InjectInstance<IGameAnalytics>();
  auto* tutorial = GetComponent<TutorialController>();
  // The step is read once, before ActivateStep, so moving the tutorial on cannot make a later
  // branch match during the same press.
  const int step = TutorialController::ActualIndexFromStore();
  // The old glow has to go before the branches below: at step 6 a new glow is set, and clearing
  // afterwards would remove it.
  if (tutorial && step < 20) tutorial->ClearGlow();
  if (tutorial && step == 0) {
    tutorial->ActivateStep(2);
    if (analytics) analytics->SendUniqueAnalitic("TutorialStep_4");
  } else if (step == 6) {
    if (tutorial) tutorial->SetGlow(11);  // the sword spawn button
    if (analytics) analytics->SendUniqueAnalitic("TutorialStep_8");
  } else if (analytics && step == 11) {
    analytics->SendUniqueAnalitic("TutorialStep_14");
  } else if (analytics && step == 18) {
    analytics->SendUniqueAnalitic("TutorialStep_22");
  }
  m->StartWave(WorldScreen::Upgrade);
  if (UpgradesController* f = field()) f->TrySetTavern();
  Music(4);
  UpdateSpeedButton();
  // The screen is read afresh here, after StartWave, instead of relying on the check at the top.
  if (IsHomeScreen(MainController::worldScreen)) {
    const int wave = PlayerPrefsController::playerWave();
    // Each first-wave hint once per save.
    if (wave == ConfigPrefsController::waveArmyPerWave && !PlayerPrefsController::tutorialSpecialArmy) {
      // The flag is set and saved before the hint opens, so leaving the game with the hint on
      // screen does not bring it back. If both hints fall on the same wave, the army hint goes
      // first and the elephants wait for a later press.
      PlayerPrefsController::tutorialSpecialArmy = true;
      PlayerPrefsController::SaveTutorial();
      engine::Resources::Instantiate("Canvas/Tutorial/CanvasTutorial_FirstWaveArmy");
    } else if (wave == ConfigPrefsController::waveElephantPerWave && !PlayerPrefsController::tutorialSpecialElephants) {
      PlayerPrefsController::tutorialSpecialElephants = true;
      PlayerPrefsController::SaveTutorial();
      engine::Resources::Instantiate("Canvas/Tutorial/CanvasTutorial_FirstWaveElephants");
    }
  }
  m->ShowWaveOffer();
}

void UIController::ActivateShowCardResume() {
  // Until tutorial step 27 is done, neither the powers nor the cards are touched.
  if (!PlayerPrefsController::tutorialSteps[27]) return;
  // The powers are set while the active cards still exist; the deletion has to stay second.
  CardsController::SetActivatedPowers();
  CardsController::DeleteActiveCards();
  if (CardPanelsUI* bar = cardSelectionUI.get()) bar->AnimateCardResume();
}

// Works from the Attack screen only. The general's order and the cards are dealt with before
// StartWave, the speed button and the offer after it.
void UIController::ButtonPressStartInvasion() {
  MainController* m = main();
  if (!m || MainController::worldScreen != WorldScreen::Attack) return;
  Sound(SfxUI::StartInvasion);
  // Checked before the battle starts, so the event reflects the step the player pressed the button
  // on.
  if (TutorialController::ActualIndexFromStore() == 23)
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_27");
  if (UpgradesController* f = field()) f->OrderGeneral();
  ActivateShowCardResume();
  m->StartWave(WorldScreen::Attack);
  UpdateSpeedButton();
  m->HideOffer();
  Music(2);
}

// The same sequence as the invasion, but for the Defend screen: it refreshes the catapult picture
// and sends no tutorial event.
void UIController::ButtonPressStartDefend() {
  MainController* m = main();
  if (!m || MainController::worldScreen != WorldScreen::Defend) return;
  Sound(SfxUI::StartInvasion);
  UpdateCatapultsImage();
  if (UpgradesController* f = field()) f->OrderGeneral();
  ActivateShowCardResume();
  m->StartWave(WorldScreen::Defend);
  UpdateSpeedButton();
  m->HideOffer();
  Music(2);
}

}  // namespace castra
