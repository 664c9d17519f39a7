#pragma once
// The one global mode of the main scene (currentWorldScreen, which the flow names
// MainController::worldScreen).
// Odd values: a battle runs. {0, 1, 4, 5}: the player defends a wall; {2, 3}: the player
// attacks an enemy wall; {0, 1}: the home screens, where the player's own levels apply.
namespace castra {

enum class WorldScreen : int {
  Upgrade = 0,         // home city between waves
  UpgradeStarted = 1,  // a home wave runs
  Attack = 2,          // invasion set-up
  AttackStarted = 3,   // invasion runs
  Defend = 4,          // colony-defence set-up
  DefendStarted = 5,   // colony defence runs
};

inline bool IsBattleRunning(WorldScreen s) {
  return s == WorldScreen::UpgradeStarted || s == WorldScreen::AttackStarted || s == WorldScreen::DefendStarted;
}
inline bool IsHomeScreen(WorldScreen s) { return s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted; }
inline bool IsInvasionScreen(WorldScreen s) { return s == WorldScreen::Attack || s == WorldScreen::AttackStarted; }
inline bool IsColonyScreen(WorldScreen s) { return s == WorldScreen::Defend || s == WorldScreen::DefendStarted; }
// The player holds a wall: home or colony.
inline bool IsDefendingScreen(WorldScreen s) { return !IsInvasionScreen(s); }

const char* ToString(WorldScreen s);

// The current screen, for the whole process. It sits here, below the flow, so the music,
// the time scale and the displays read it without the flow.
inline WorldScreen currentWorldScreen = WorldScreen::Upgrade;

}  // namespace castra
