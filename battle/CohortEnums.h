#pragma once
// The side of a cohort, beside its kinds (shared with the balance formulas).
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"

namespace castra {

// Defenders hold the city (small x); attackers enter at large x and march on it.
enum class CohortStance : int { Defender = 0, Attacker = 1 };

}  // namespace castra
