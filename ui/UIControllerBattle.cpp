// The display's battle controls beyond the defences: the speed button, the four spawn
// buttons and their meter, the enemy city's sallies during an invasion, which controls a
// battle shows, and the tutorial's hints.
#include <algorithm>

#include "battle/CatapultController.h"
#include "battle/TowerController.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/TimeController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {

using engine::GameObject;
using engine::ui::Button;

namespace {
// Writes the active state only when it differs, so refreshing an object that is already right
// changes nothing. A null object is skipped.
void ShowObject(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}
// Works for a reference to any component that has a game object; an unset or destroyed one is
// skipped, so callers need no check of their own.
template <class T>
void ShowButton(const engine::Ref<T>& b, bool on) {
  if (T* t = b.get()) ShowObject(t->gameObject(), on);
}
// The first tier whose state is below 3, or the last when every tier is complete.
template <size_t N>
int PictureTier(const std::array<int, N>& line) {
  // With three tiers, {3, 1, 0} gives 1, while {3, 3, 3} runs through the loop and falls back to
  // 2, the last valid index.
  for (size_t i = 0; i < N; ++i)
    if (line[i] < 3) return static_cast<int>(i);
  return static_cast<int>(N) - 1;
}
}  // namespace

// The cast drops the fraction: with 0.4 per unit, a budget of 0.9 is 2.25 units and shows "II",
// and 0.5 shows "I". A cost of zero or less skips the division and shows "-".
const char* UIController::SpawnMeterText(float timeSpawn, float perUnit) {
  const int k = perUnit > 0 ? static_cast<int>(timeSpawn / perUnit) : 0;
  return k == 2 ? "II" : k == 1 ? "I" : "-";
}

bool UIController::BouldersOwned() {
  // One rule for the button's showing and its refresh: the player's level and the
  // effective level (bought plus the event's bonus).
  return PlayerPrefsController::playerLevel >= ConfigPrefsController::generalPowerUnlock_Boulders[0] &&
         PlayerPrefsController::UpgradeCatapultShowerLevel() > 0;
}

void UIController::UpdateSpeedButton() {
  // During tutorial step 2 the speed is neither applied nor redrawn; ButtonPressSpeed leaves the
  // preference alone at the same step.
  if (TutorialController::ActualIndexFromStore() == 2) return;
  auto* time = LanternInjector::the().InjectInstance<TimeController>();
  // The speed is applied before it is read back, so the picture and label follow what the time
  // controller reports. Without a controller the button shows x1.
  if (time) time->SetGameSpeed();
  const bool fast = time && time->gameFastSpeed();
  if (Button* b = buttonSpeed.get()) {
    if (auto* img = b->GetComponent<engine::ui::Image>()) img->sprite = spriteSpeed[fast ? 1 : 0];
    if (auto* t = b->gameObject()->FindChild("Text"))
      if (auto* text = t->GetComponent<engine::ui::Text>()) text->text = fast ? "x2" : "x1";
  }
}

void UIController::ButtonPressSpeed() {
  Click();
  // The preference is flipped and saved first, because UpdateSpeedButton then has the time
  // controller set the speed again.
  if (TutorialController::ActualIndexFromStore() != 2) {
    PlayerPrefsController::isFastForward = !PlayerPrefsController::isFastForward;
    PlayerPrefsController::SaveSpeedPrefs();
    UpdateSpeedButton();
  }
  // The hint goes on a press at any step, even one that leaves the speed alone. Its shown flag
  // stays set, so ShowSpeedLabel won't make it again.
  if (GameObject* hint = tutorialSpeedLabel.get()) engine::Destroy(hint);
}

void UIController::PressSpawn(int buttonIndex, UnitType type) {
  Click();
  // Locked at once against a second press; UpdateSoldierSpawns unlocks it when the budget covers a
  // unit.
  if (Button* b = buttonDefenceUnits[static_cast<size_t>(buttonIndex)].get()) b->SetInteractable(false);
  UpgradesController* f = field();
  if (!f) return;
  const WorldScreen screen = MainController::worldScreen;
  // Every screen but the two attack ones counts as defending, and only there does the general get
  // his order, ahead of the spawn.
  const bool defending = screen != WorldScreen::Attack && screen != WorldScreen::AttackStarted;
  if (defending) f->OrderGeneral();
  f->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, type, 0, nullptr);
}

void UIController::ButtonPressSpawnDefenceMeelee() {
  // The sword button leads the tutorial's first battle; its steps come before the spawn.
  auto* tutorial = GetComponent<TutorialController>();
  const int step = TutorialController::ActualIndexFromStore();
  if (tutorial && step == 2) {
    // The hand hint follows 3.5 seconds after this press, and at step 6 the speed hint follows
    // after 5. Both go through methods that show their hint once at most.
    tutorial->ActivateStep(3);
    Invoke("ShowScrollHand", 3.5f, [this] { ShowScrollHand(); });
  } else if (tutorial && step == 6) {
    tutorial->ClearGlow();
    Invoke("ShowSpeedLabel", 5.0f, [this] { ShowSpeedLabel(); });
  }
  PressSpawn(0, UnitType::Sword);
}
void UIController::ButtonPressSpawnDefenceSpear() { PressSpawn(1, UnitType::Spear); }
void UIController::ButtonPressSpawnDefenceArrow() { PressSpawn(2, UnitType::Archer); }
void UIController::ButtonPressSpawnDefenceCavalry() { PressSpawn(3, UnitType::Mounted); }

// Refreshes the spawn meter while a battle runs, then either sends an enemy sally or sets the
// player's buttons. On other screens everything keeps its last state.
void UIController::UpdateSoldierSpawns() {
  const WorldScreen screen = MainController::worldScreen;
  if (!IsBattleRunning(screen)) return;
  UpgradesController* f = field();
  if (!f) return;
  const float perUnit = ConfigPrefsController::spawnTimeRequiredPerUnit;
  // The budget goes in unscaled as the fill, so the bar stands full at 1 whatever a unit costs.
  if (auto* img = playerSpawnImage.get()) img->SetFillAmount(f->timeSpawn);
  if (auto* t = playerSpawnText.get()) {
    const char* meter = SpawnMeterText(f->timeSpawn, perUnit);
    if (t->text != meter) t->text = meter;
  }
  // One unit's cost is the threshold for both sides: it unlocks the player's buttons in a defence
  // and triggers the sally in an invasion.
  const bool live = f->timeSpawn >= perUnit;
  if (screen == WorldScreen::AttackStarted) {
    if (!live) return;
    // The enemy city sends one defending cohort out; the spawn spends the budget.
    static constexpr UnitType kSally[] = {UnitType::Spear, UnitType::Sword, UnitType::Mounted};
    // The bound must match the number of entries in kSally; change both together.
    const UnitType type = kSally[world().random().Range(0, 3)];
    // The cohort size is held between 1 and 8: a setting of 0 still sends one soldier, and 12
    // sends eight.
    f->SpawnUnitBarbarian(false, CohortStance::Defender, EnemyPrefsController::FactionSelected, type,
                          EnemyPrefsController::AreSoldiersSecondLevel ? 1 : 0,
                          std::clamp(EnemyPrefsController::SoldiersPerCohort, 1, 8), 0, false);
    return;
  }
  // All four buttons share one budget, so they lock and unlock together.
  for (auto& b : buttonDefenceUnits)
    if (Button* button = b.get(); button && button->interactable() != live) button->SetInteractable(live);
}

void UIController::UpdateUIDefence() {
  UpgradesController* f = field();
  // Without a battlefield the tower and catapult buttons keep their state, while the units and
  // powers below are still refreshed.
  if (f) {
    const auto cats = f->catapultsController();
    for (size_t i = 0; i < cats.size() && i < buttonCatapult.size(); ++i) ShowButton(buttonCatapult[i], cats[i] != nullptr);
    // The first tower slot alone decides whether the volley button shows.
    ShowButton(buttonDefenceTower, f->towersController()[0] != nullptr);
  }
  const auto& P = PlayerPrefsController::UnitsTechMelee;
  // Sword is always offered. Spear needs the first melee tier at 3, archers the second spear tier
  // and mounted the third, so the last two depend on the spear line and not on their own.
  const bool shown[4] = {true, P[0] > 2, PlayerPrefsController::UnitsTechSpear[1] > 2,
                         PlayerPrefsController::UnitsTechSpear[2] > 2};
  // Same order as buttonDefenceUnits and kCards, since one index runs through all of them. A melee
  // line of {3, 1, 0} gives "UI/Cards/melee_1".
  const int tiers[4] = {PictureTier(PlayerPrefsController::UnitsTechMelee), PictureTier(PlayerPrefsController::UnitsTechSpear),
                        PictureTier(PlayerPrefsController::UnitsTechRanged),
                        PictureTier(PlayerPrefsController::UnitsTechMounted)};
  static const char* kCards[4] = {"UI/Cards/melee_", "UI/Cards/spear_", "UI/Cards/ranged_", "UI/Cards/mounted_"};
  for (size_t i = 0; i < 4; ++i) {
    ShowButton(buttonDefenceUnits[i], shown[i]);
    if (Button* b = buttonDefenceUnits[i].get())
      if (auto* img = b->GetComponent<engine::ui::Image>()) img->sprite = kCards[i] + std::to_string(tiers[i]);
  }
  ShowButton(buttonDefencePower[0], PlayerPrefsController::GeneralTechPowers_WarCry > 0);
  ShowButton(buttonDefencePower[1], BouldersOwned());
  ShowButton(buttonDefencePower[2], PlayerPrefsController::GeneralTechPowers_ArchersShower > 0);
}

// Shows the powers by the same conditions as UpdateUIDefence; a change to one belongs in the other
// too.
void UIController::UpdateUIAttack() {
  ShowButton(buttonAttackPower[0], PlayerPrefsController::GeneralTechPowers_WarCry > 0);
  ShowButton(buttonAttackPower[1], BouldersOwned());
  ShowButton(buttonAttackPower[2], PlayerPrefsController::GeneralTechPowers_ArchersShower > 0);
}

void UIController::UpdateCatapultsImage() {
  const WorldScreen screen = MainController::worldScreen;
  // Any ammunition other than Small gets the big picture.
  auto set = [&](size_t i, CatapultAmmoType ammo) {
    if (Button* b = buttonCatapult[i].get())
      if (auto* img = b->GetComponent<engine::ui::Image>())
        img->sprite = spriteCatapultAmmoButton[ammo == CatapultAmmoType::Small ? 1 : 0];
  };
  // On a colony's defence the ammunition comes from the enemy preferences, at home from the
  // player's. Other screens leave the pictures as they were.
  if (screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted) {
    const auto& ammo = EnemyPrefsController::CatapultAmmo;
    for (size_t i = 0; i < ammo.size() && i < buttonCatapult.size(); ++i) set(i, ammo[i]);
  } else if (IsHomeScreen(screen)) {
    for (size_t i = 0; i < buttonCatapult.size(); ++i) set(i, PlayerPrefsController::CatapultAmmo[i]);
  }
}

void UIController::ShowSpeedLabel() {
  if (tutorialSpeedLabelShown) return;
  tutorialSpeedLabelShown = true;
  tutorialSpeedLabel = engine::Resources::Instantiate("Canvas/Tutorial/CanvasTutorial_SpeedButton");
}

void UIController::ShowScrollHand() {
  if (tutorialScrollLabelShown) return;
  tutorialScrollLabelShown = true;
  tutorialScrollLabel = engine::Resources::Instantiate("Canvas/Tutorial/CanvasTutorial_Scroll");
}

// The shown flags are left set, so a hint removed here does not come back on this display.
void UIController::RemoveTutorialLabels() {
  if (GameObject* g = tutorialSpeedLabel.get()) engine::Destroy(g);
  if (GameObject* g = tutorialScrollLabel.get()) engine::Destroy(g);
}

}  // namespace castra
