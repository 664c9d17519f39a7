#pragma once
// What the wave bar shows for the battle that is about to start.
namespace castra {
enum class BarType : int { Horde = 0, Army = 1, Elephants = 2, Invasion = 3 };
}  // namespace castra
