#pragma once
// What a soldier is doing; re-decided every 0.4 s.
namespace castra {

enum class CohortSoldierState : int {
  Idle = 0,
  Advancing = 1,
  Fighting = 2,
  AttackingGate = 3,
  Shooting = 4,
  ShootingGate = 5,
  Dead = 6,
  Retreating = 7,
  Predating = 8,
  Flee = 9,
};

// Flags; bleeding is the only effect and lasts until death.
enum CohortSoldierStatusEffect : int { kStatusNone = 0, kStatusBleed = 1 };

}  // namespace castra
