#pragma once
#include <array>

#include "state/PlayerPrefsTypes.h"

namespace castra {

class MainController;

// A scripted player for headless battles. Once a frame it presses what a person would:
// a defender spawn button whenever the troop-spawn budget lets that button be pressed,
// going round the four kinds in turn. It goes only through the operations the display's
// spawn buttons call, so it can never do what the player could not.
class BattleAutoplayer {
 public:
  // The kinds in the order the buttons are pressed.
  static constexpr std::array<UnitType, 4> kOrder{UnitType::Sword, UnitType::Spear, UnitType::Archer,
                                                   UnitType::Mounted};

  // One frame's presses; none outside a running defence.
  void Press(MainController& main);
  int spawns() const { return spawns_; }

  // What the defender spawn button of `unitType` calls (position 0, level 0, no hero).
  static void PressSpawnDefender(MainController& main, UnitType unitType);
  // The spawn buttons are live only while a defence runs and the budget covers a cohort.
  static bool SpawnButtonsLive(MainController& main);

 private:
  int next_ = 0;
  int spawns_ = 0;
};

}  // namespace castra
