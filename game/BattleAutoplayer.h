#pragma once
#include <array>

#include "state/PlayerPrefsTypes.h"

namespace castra {

class MainController;
class UIController;

// A scripted player for headless battles. Once a frame it presses what a person would:
// a defender spawn button whenever the troop-spawn budget lets that button be pressed,
// going round the four kinds in turn; the tower volley whenever its button is live; each
// live catapult, aimed through the aiming zone at the enemy nearest the gate; the war cry
// when it is live and enemies come within the towers' reach of the gate; a live shower on the densest group of
// enemies. In an invasion it fires the attack's powers the same way: the war cry as soon as
// it is live while defenders stand, a shower on their densest group. It goes only through the operations the display's buttons and aiming zone
// call, so it can never do what the player could not, and it draws no random number.
class BattleAutoplayer {
 public:
  // The kinds in the order the buttons are pressed.
  static constexpr std::array<UnitType, 4> kOrder{UnitType::Sword, UnitType::Spear, UnitType::Archer,
                                                   UnitType::Mounted};

  // One frame's presses; none outside a running battle.
  void Press(MainController& main);
  int spawns() const { return spawns_; }
  int volleys() const { return volleys_; }
  int catapultShots() const { return catapultShots_; }
  int warCries() const { return warCries_; }
  int showers() const { return showers_; }

  // The defences' presses of one frame (part of Press).
  void PressDefences(MainController& main, UIController& ui);
  // An invasion's power presses of one frame (part of Press).
  void PressAttackPowers(MainController& main, UIController& ui);
  // Enemies closer to the gate than this count as at the gate: the towers' reach, since a
  // strong city meets its attackers far out in the field.
  static constexpr float kAtGate = 45.0f;
  // The radius a shower's group is counted in.
  static constexpr float kGroupRadius = 3.0f;

  // What the defender spawn button of `unitType` calls (position 0, level 0, no hero).
  static void PressSpawnDefender(MainController& main, UnitType unitType);
  // The spawn buttons are live only while a defence runs and the budget covers a cohort.
  static bool SpawnButtonsLive(MainController& main);

 private:
  int next_ = 0;
  int spawns_ = 0;
  int volleys_ = 0;
  int catapultShots_ = 0;
  int warCries_ = 0;
  int showers_ = 0;
};

}  // namespace castra
