#pragma once
// Kinds of cohort, shared by the battle and the balance formulas. A siege engine is
// (Siege, None), an elephant (Siege, Mounted), the archers riding an elephant
// (Siege, Javaline).
namespace castra {

enum class CohortType : int { Ranged = 0, Mixed = 1, Siege = 2 };
enum class CohortSubType : int { None = 0, Spear = 1, Mounted = 2, Javaline = 3 };

}  // namespace castra
