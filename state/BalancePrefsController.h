#pragma once
// Money prices of every upgrade line and the experience each player level needs, computed
// from per-faction money budgets at every load of the player state, so that the levels of
// one faction band cost a fixed share of its budget. Nothing here is stored. The tables
// are empty until the first Initialize; readers index them and must stay in bounds.
#include <array>
#include <vector>

namespace castra {

class BalancePrefsController {
 public:
  // Upgrade levels of each line in each faction band (Italian, Gallic, Iberian, Carthaginian).
  static inline std::array<int, 4> upgrades_Walls = {43, 43, 44, 44};
  static inline std::array<int, 4> upgrades_Archers = {25, 25, 25, 25};
  static inline std::array<int, 4> upgrades_Towers = {24, 25, 25, 25};
  static inline std::array<int, 4> upgrades_Catapults = {24, 25, 25, 25};
  static inline std::array<int, 4> upgrades_TowerAmmoBig = {24, 25, 25, 25};
  static inline std::array<int, 4> upgrades_TowerAmmoSmall = {24, 25, 25, 25};
  static inline std::array<int, 4> upgrades_CatapultAmmoBig = {24, 25, 25, 25};
  static inline std::array<int, 4> upgrades_CatapultAmmoSmall = {24, 25, 25, 25};
  static inline std::array<int, 4> upgrades_Soldiers = {22, 22, 23, 23};  // all five kinds together
  static inline std::array<float, 4> budgetFaction = {265358, 3186984, 15762982, 52516648};
  static inline float budgetWeight_Walls = 0.175f;
  static inline float budgetWeight_Archers = 0.175f;
  static inline float budgetWeight_Towers = 0.05f;
  static inline float budgetWeight_Catapults = 0.05f;
  static inline float budgetWeight_TowerAmmoBig = 0.05f;
  static inline float budgetWeight_TowerAmmoSmall = 0.05f;
  static inline float budgetWeight_CatapultAmmoBig = 0.05f;
  static inline float budgetWeight_CatapultAmmoSmall = 0.05f;
  static inline float budgetWeight_Soldiers = 0.35f;
  static inline int experience_Max_Level = 165;
  static inline int experience_AllWaves = 1140750;

  // Computed tables (lengths are the band totals: walls 174, archers 100, the six tower and
  // catapult lines 99, soldiers 90).
  static inline std::vector<int> price_Walls;
  static inline std::vector<int> price_Archers;
  static inline std::vector<int> price_Towers;
  static inline std::vector<int> price_Catapults;
  static inline std::vector<int> price_TowerAmmoBig;
  static inline std::vector<int> price_TowerAmmoSmall;
  static inline std::vector<int> price_CatapultAmmoBig;
  static inline std::vector<int> price_CatapultAmmoSmall;
  static inline std::vector<int> price_Soldiers;  // every soldier step in buying order
  // The soldier steps of each kind in order, entry tier * 3 + step.
  static inline std::vector<int> price_Soldiers_Melee;    // 30
  static inline std::vector<int> price_Soldiers_Spear;    // 21
  static inline std::vector<int> price_Soldiers_Ranged;   // 15
  static inline std::vector<int> price_Soldiers_Mounted;  // 12
  static inline std::vector<int> price_Soldiers_Siege;    // 12
  // Experience needed to leave level L, indexed by L (0 .. experience_Max_Level - 1).
  static inline std::vector<int> player_Exp_Levels;

  static void Initialize();
  static void SetUpgradePrice(const std::array<int, 4>& upgradeIndex, float budgetWeight, std::vector<int>& priceToSet);
};

}  // namespace castra
