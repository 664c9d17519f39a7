#pragma once
// What a formation slot of the invasion army holds; stored as its integer value with the
// last army.
namespace castra {

enum class ArmyType : int { None = 0, Heroe = 1, Soldier = 2, Mercenary = 3 };

}  // namespace castra
