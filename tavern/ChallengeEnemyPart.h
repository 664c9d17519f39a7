#pragma once
// The hit zones of the mini-game's enemies and targets.
namespace castra {

enum class ChallengeEnemyPart { Other = 0, Head = 1, Legs = 2, Body = 3, Shield = 4, CriticalHitpoint = 5 };

}  // namespace castra
