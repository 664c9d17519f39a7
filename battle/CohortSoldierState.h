#pragma once
// What a soldier is doing (re-decided every 0.4 s) and the effects it carries.
namespace castra {

enum class CohortSoldierState : int {
  Idle = 0,
  Advancing = 1,      // walking towards its goal (gate, battlefield end)
  Fighting = 2,       // melee with a soldier
  AttackingGate = 3,
  Shooting = 4,       // throwing at a soldier
  ShootingGate = 5,
  Dead = 6,           // final
  Retreating = 7,
  Predating = 8,      // walking towards its target soldier
  Flee = 9,           // surrendered and running off the field; final
};

// Flags; bleeding is the only effect and lasts until death.
enum class CohortSoldierStatusEffect : int { None = 0, Bleed = 1 };

constexpr CohortSoldierStatusEffect operator|(CohortSoldierStatusEffect a, CohortSoldierStatusEffect b) {
  return static_cast<CohortSoldierStatusEffect>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasEffect(CohortSoldierStatusEffect set, CohortSoldierStatusEffect e) {
  return (static_cast<int>(set) & static_cast<int>(e)) != 0;
}

// Dead and Flee are final: the soldier takes no hits and pays no more.
constexpr bool IsGone(CohortSoldierState s) { return s == CohortSoldierState::Dead || s == CohortSoldierState::Flee; }

}  // namespace castra
