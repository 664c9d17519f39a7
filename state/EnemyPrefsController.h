#pragma once
// The enemy city on the battlefield during an invasion or a colony defence, filled by the
// map from the city's data when the player taps a city, read by the main scene that
// follows. Memory only; it survives scene loads. Members an operation does not write keep
// the values of an earlier city. The arrays are copies of the city's data.
#include <vector>

#include "state/PlayerPrefsTypes.h"

namespace castra {

class EnemyPrefsController {
 public:
  static inline int LevelIndex = 0;  // the city on the world map, 1..120
  static inline int CityCostIndex = 0;        // invasion only
  static inline int CityDifficultyIndex = 0;  // colony defence: the colony's stars, 0..2
  static inline CityTerrain TerrainSelected = CityTerrain::Beach;
  static inline Faction FactionSelected = Faction::Roman;
  static inline int WallLvl = 0;
  static inline int WallSkin = 0;
  static inline int TowerLvl = 0;
  static inline int TowerAmmoBigLvl = 0;
  static inline int TowerAmmoSmallLvl = 0;
  static inline std::vector<TowerAmmoType> TowerAmmo;
  static inline int CatapultLvl = 0;
  static inline int CatapultAmmoBigLvl = 0;
  static inline int CatapultAmmoSmallLvl = 0;
  static inline std::vector<CatapultAmmoType> CatapultAmmo;
  static inline bool AreArchersSecondLevel = false;
  static inline int ArchersAmount = 0;
  static inline int ArchersLvl = 0;
  static inline int AllSoldiersStrengthIndex = 0;
  // Invasion: the cohorts placed before the battle, and the city's sallies.
  static inline std::vector<bool> ArePreSoldiersSecondLevel;
  static inline std::vector<int> PreSoldiersPerCohort;
  static inline std::vector<UnitType> PreSoldiersPreSpawn;
  static inline bool AreSoldiersSecondLevel = false;
  static inline int SoldiersPerCohort = 0;
  static inline float SoldiersSpawnTime = 0;
  // Colony defence: the rebels' army.
  static inline std::vector<bool> AreArmySoldiersSecondLevel;
  static inline std::vector<int> ArmySoldiersPerCohort;
  static inline std::vector<UnitType> ArmySoldiers;

  // Leaves CityDifficultyIndex and the rebels' army as they were.
  static void SetConfigurationInvasion(int levelIndex, int costIndex, CityTerrain terrainSelected,
                                       Faction factionSelected, int wallLvl, int wallSkin, int towerLvl,
                                       int towerAmmoBigLvl, int towerAmmoSmallLvl,
                                       const std::vector<TowerAmmoType>& towerAmmo, int catapultLvl,
                                       int catapultAmmoBigLvl, int catapultAmmoSmallLvl,
                                       const std::vector<CatapultAmmoType>& catapultAmmo, bool areArchersSecondLevel,
                                       int archersAmount, int archersLvl, int allSoldiersStrengthIndex,
                                       const std::vector<bool>& arePreSoldiersSecondLevel,
                                       const std::vector<int>& preSoldierPerCohort,
                                       const std::vector<UnitType>& preSoldiersPreSpawn, bool areSoldiersSecondLevel,
                                       int soldiersPerCohort, float soldiersSpawnTime);
  // Leaves CityCostIndex, the invasion-only soldier members and SoldiersSpawnTime as they were.
  static void SetConfigurationDefendColony(int levelIndex, CityTerrain terrainSelected, Faction factionSelected,
                                           int wallLvl, int wallSkin, int cityDifficultyIndex, int towerLvl,
                                           int towerAmmoBigLvl, int towerAmmoSmallLvl,
                                           const std::vector<TowerAmmoType>& towerAmmo, int catapultLvl,
                                           int catapultAmmoBigLvl, int catapultAmmoSmallLvl,
                                           const std::vector<CatapultAmmoType>& catapultAmmo,
                                           bool areArchersSecondLevel, int archersAmount, int archersLvl,
                                           int allSoldiersStrengthIndex,
                                           const std::vector<bool>& areArmySoldiersSecondLevel,
                                           const std::vector<int>& armySoldiersPerCohort,
                                           const std::vector<UnitType>& armySoldiers);
  // Every member back to 0, false or empty, as at process start (tests).
  static void ResetToProcessStart();
};

}  // namespace castra
