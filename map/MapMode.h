#pragma once
namespace castra {

// What the world map shows: the empire and its frontier, or the colonies to defend.
enum class MapMode : int { Invasion = 0, DefendColony = 1 };

}  // namespace castra
