/*
 * Plays a battle by pressing buttons: while expectingFinishGame is set, Press works the defences
 * or the attack powers according to the current screen, then sends a defender if the spawn timer
 * allows. The buttons' state decides what may be pressed, and the positions of the living enemies
 * decide where shots go. An aimed shot takes two steps in order, the UI button and then a point
 * delivered to the warfare zone.
 */
#include "game/BattleAutoplayer.h"

#include <vector>

#include "battle/CatapultController.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/GateController.h"
#include "battle/UpgradesController.h"
#include "battle/WarfareZone.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/LanternInjector.h"
#include "ui/UIController.h"
#include "state/ConfigPrefsController.h"
#include "game/MainController.h"

namespace castra {

void BattleAutoplayer::PressSpawnDefender(MainController& main, UnitType unitType) {
  UpgradesController* field = main.upgradesController();
  if (!field) return;
  // The general's order comes with the powers; the spawn is the button's effect.
  field->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, unitType, 0, nullptr);
}

bool BattleAutoplayer::SpawnButtonsLive(MainController& main) {
  const WorldScreen screen = MainController::worldScreen;
  if (screen != WorldScreen::UpgradeStarted && screen != WorldScreen::DefendStarted) return false;
  if (!MainController::expectingFinishGame) return false;
  UpgradesController* field = main.upgradesController();
  // The timer must have reached the required time per unit; with no field there is nothing to
  // spawn into and the answer is false.
  return field && field->timeSpawn >= ConfigPrefsController::spawnTimeRequiredPerUnit;
}

namespace {

// A button that no longer exists counts as not live, so callers need no null check of their own.
bool Live(const engine::Ref<engine::ui::Button>& b) {
  const engine::ui::Button* button = b.get();
  return button && button->IsInteractable();
}

// The enemies standing on the field, in the order the builder lists them.
std::vector<engine::Vec3> EnemyPlaces(const UpgradesController& field) {
  std::vector<engine::Vec3> out;
  for (const auto& ref : field.cohortsEnemyArray) {
    const Cohort* c = ref.get();
    if (!c) continue;
    for (const auto& s : c->soldiersArray) {
      const CohortSoldier* soldier = s.get();
      if (soldier && !IsGone(soldier->state) && soldier->statsHP > 0) out.push_back(soldier->transform().position());
    }
  }
  return out;
}

// What the aiming zone delivers for a point on the field.
void Deliver(UIController& ui, engine::Vec3 at) {
  // Does nothing when the zone object or its component is absent. The enemy's height is replaced
  // by a fixed one; only x and z are kept.
  engine::GameObject* zone = ui.warfareZoneObject.get();
  WarfareZone* z = zone ? zone->GetComponent<WarfareZone>() : nullptr;
  if (z) z->TryDispatchTarget(false, {at.x, 0.05f, at.z});
}

// The live showers of a power row on the densest group of enemies; how many fell.
int FireShowers(UIController& ui, const std::array<engine::Ref<engine::ui::Button>, 3>& powers,
                const std::vector<engine::Vec3>& enemies) {
  // Needs a non-empty list, which both callers ensure before calling. Each enemy is counted with
  // its neighbours within kGroupRadius, itself included, and a tie keeps the earlier one: counts
  // 2, 3, 3 choose index 1.
  size_t densest = 0;
  int best = -1;
  for (size_t i = 0; i < enemies.size(); ++i) {
    int n = 0;
    for (const engine::Vec3& e : enemies) n += engine::Vec3::Distance(e, enemies[i]) <= BattleAutoplayer::kGroupRadius;
    if (n > best) {
      best = n;
      densest = i;
    }
  }
  int fired = 0;
  // Slot 0 is the war cry, which the callers press themselves. Each button is tested just before
  // its press, as the first press may change the second.
  for (size_t k = 1; k <= 2; ++k)
    if (Live(powers[k])) {
      ui.ButtonPressPower(static_cast<int>(k));
      Deliver(ui, enemies[densest]);
      ++fired;
    }
  return fired;
}

}  // namespace

void BattleAutoplayer::PressDefences(MainController& main, UIController& ui) {
  UpgradesController* field = main.upgradesController();
  if (!field) return;
  // The tower takes no target, so it is worked before the enemies are looked up, even when there
  // are none.
  if (Live(ui.buttonDefenceTower)) {
    ui.ButtonPressShootTower();
    ++volleys_;
  }
  // The buttons are tested first so that the list of enemies is built only when something could
  // use it.
  const bool catapult = Live(ui.buttonCatapult[0]) || Live(ui.buttonCatapult[1]);
  const bool warCry = Live(ui.buttonDefencePower[0]);
  const bool shower = Live(ui.buttonDefencePower[1]) || Live(ui.buttonDefencePower[2]);
  if (!catapult && !warCry && !shower) return;  // nothing to aim
  const std::vector<engine::Vec3> enemies = EnemyPlaces(*field);
  if (enemies.empty()) return;
  const GateController* gate = field->gateController();
  // Without a gate, distances are measured from a default-constructed point.
  const engine::Vec3 gateAt = gate ? gate->transform().position() : engine::Vec3{};
  size_t nearest = 0;
  for (size_t i = 1; i < enemies.size(); ++i)
    if (engine::Vec3::Distance(enemies[i], gateAt) < engine::Vec3::Distance(enemies[nearest], gateAt)) nearest = i;
  // Both catapults aim at the same enemy. The positions were copied above, so a shot that changes
  // the cohorts cannot invalidate the index.
  for (int i = 0; i < 2; ++i)
    if (Live(ui.buttonCatapult[static_cast<size_t>(i)])) {
      ui.ButtonPressShootCatapult(i);
      Deliver(ui, enemies[nearest]);
      ++catapultShots_;
    }
  // The war cry waits until the nearest enemy is closer than kAtGate; if that one is too far, so
  // are all the others.
  if (Live(ui.buttonDefencePower[0]) && engine::Vec3::Distance(enemies[nearest], gateAt) < kAtGate) {
    ui.ButtonPressPower(0);
    ++warCries_;
  }
  if (!shower) return;
  showers_ += FireShowers(ui, ui.buttonDefencePower, enemies);
}

void BattleAutoplayer::PressAttackPowers(MainController& main, UIController& ui) {
  UpgradesController* field = main.upgradesController();
  if (!field) return;
  const bool warCry = Live(ui.buttonAttackPower[0]);
  const bool shower = Live(ui.buttonAttackPower[1]) || Live(ui.buttonAttackPower[2]);
  if (!warCry && !shower) return;
  // The city's defenders are what the legions fight.
  const std::vector<engine::Vec3> enemies = EnemyPlaces(*field);
  if (enemies.empty()) return;
  // Unlike in defence, no distance is asked for here: one living enemy anywhere on the field is
  // enough.
  if (warCry) {
    ui.ButtonPressPower(0);
    ++warCries_;
  }
  if (!shower) return;
  showers_ += FireShowers(ui, ui.buttonAttackPower, enemies);
}

void BattleAutoplayer::Press(MainController& main) {
  // The screen is read once, so a press that changes it cannot make both the defence and the
  // attack branch run in one call. SpawnButtonsLive reads it afresh.
  const WorldScreen screen = MainController::worldScreen;
  if (MainController::expectingFinishGame &&
      (screen == WorldScreen::UpgradeStarted || screen == WorldScreen::DefendStarted))
    if (UIController* ui = main.GetComponent<UIController>()) PressDefences(main, *ui);
  if (MainController::expectingFinishGame && screen == WorldScreen::AttackStarted)
    if (UIController* ui = main.GetComponent<UIController>()) PressAttackPowers(main, *ui);
  if (!SpawnButtonsLive(main)) return;
  PressSpawnDefender(main, kOrder[static_cast<size_t>(next_)]);
  // The turn moves on only after a spawn press, so a call made while the timer is short keeps the
  // same unit type for next time. After the last entry of kOrder the index returns to 0.
  next_ = (next_ + 1) % static_cast<int>(kOrder.size());
  ++spawns_;
}

}  // namespace castra
