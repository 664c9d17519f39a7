/*
 * Fills the static description of the enemy city before a battle, in one of two ways, or clears
 * it. Both fills write the same members for the city, wall, towers, catapults and archers, so the
 * later call replaces the earlier one there. They part at the soldiers, where each writes its own
 * group. Nothing here checks a value, so callers must pass consistent data before the battle scene
 * reads it.
 */
#include "state/EnemyPrefsController.h"

namespace castra {

// Stores each argument unchanged. The three pre-placed cohort vectors are taken as they come,
// without comparing their lengths, so the caller has to keep them in step.
void EnemyPrefsController::SetConfigurationInvasion(
    int levelIndex, int costIndex, CityTerrain terrainSelected, Faction factionSelected, int wallLvl, int wallSkin,
    int towerLvl, int towerAmmoBigLvl, int towerAmmoSmallLvl, const std::vector<TowerAmmoType>& towerAmmo,
    int catapultLvl, int catapultAmmoBigLvl, int catapultAmmoSmallLvl, const std::vector<CatapultAmmoType>& catapultAmmo,
    bool areArchersSecondLevel, int archersAmount, int archersLvl, int allSoldiersStrengthIndex,
    const std::vector<bool>& arePreSoldiersSecondLevel, const std::vector<int>& preSoldierPerCohort,
    const std::vector<UnitType>& preSoldiersPreSpawn, bool areSoldiersSecondLevel, int soldiersPerCohort,
    float soldiersSpawnTime) {
  LevelIndex = levelIndex;
  CityCostIndex = costIndex;
  TerrainSelected = terrainSelected;
  FactionSelected = factionSelected;
  WallLvl = wallLvl;
  WallSkin = wallSkin;
  TowerLvl = towerLvl;
  TowerAmmoBigLvl = towerAmmoBigLvl;
  TowerAmmoSmallLvl = towerAmmoSmallLvl;
  // Vector assignment copies the elements and drops the old ones, so later changes to the caller's
  // vector do not reach the battle.
  TowerAmmo = towerAmmo;
  CatapultLvl = catapultLvl;
  CatapultAmmoBigLvl = catapultAmmoBigLvl;
  CatapultAmmoSmallLvl = catapultAmmoSmallLvl;
  CatapultAmmo = catapultAmmo;
  AreArchersSecondLevel = areArchersSecondLevel;
  ArchersAmount = archersAmount;
  ArchersLvl = archersLvl;
  AllSoldiersStrengthIndex = allSoldiersStrengthIndex;
  ArePreSoldiersSecondLevel = arePreSoldiersSecondLevel;
  PreSoldiersPerCohort = preSoldierPerCohort;
  PreSoldiersPreSpawn = preSoldiersPreSpawn;
  AreSoldiersSecondLevel = areSoldiersSecondLevel;
  SoldiersPerCohort = soldiersPerCohort;
  SoldiersSpawnTime = soldiersSpawnTime;
}

// Takes no cost index, but a difficulty index instead, and an army in place of pre-placed cohorts
// and timed spawning. A reader must know which operation is running, since the other group may
// still hold an earlier city's values.
void EnemyPrefsController::SetConfigurationDefendColony(
    int levelIndex, CityTerrain terrainSelected, Faction factionSelected, int wallLvl, int wallSkin,
    int cityDifficultyIndex, int towerLvl, int towerAmmoBigLvl, int towerAmmoSmallLvl,
    const std::vector<TowerAmmoType>& towerAmmo, int catapultLvl, int catapultAmmoBigLvl, int catapultAmmoSmallLvl,
    const std::vector<CatapultAmmoType>& catapultAmmo, bool areArchersSecondLevel, int archersAmount, int archersLvl,
    int allSoldiersStrengthIndex, const std::vector<bool>& areArmySoldiersSecondLevel,
    const std::vector<int>& armySoldiersPerCohort, const std::vector<UnitType>& armySoldiers) {
  LevelIndex = levelIndex;
  TerrainSelected = terrainSelected;
  FactionSelected = factionSelected;
  WallLvl = wallLvl;
  WallSkin = wallSkin;
  CityDifficultyIndex = cityDifficultyIndex;
  TowerLvl = towerLvl;
  TowerAmmoBigLvl = towerAmmoBigLvl;
  TowerAmmoSmallLvl = towerAmmoSmallLvl;
  TowerAmmo = towerAmmo;
  CatapultLvl = catapultLvl;
  CatapultAmmoBigLvl = catapultAmmoBigLvl;
  CatapultAmmoSmallLvl = catapultAmmoSmallLvl;
  CatapultAmmo = catapultAmmo;
  AreArchersSecondLevel = areArchersSecondLevel;
  ArchersAmount = archersAmount;
  ArchersLvl = archersLvl;
  AllSoldiersStrengthIndex = allSoldiersStrengthIndex;
  AreArmySoldiersSecondLevel = areArmySoldiersSecondLevel;
  ArmySoldiersPerCohort = armySoldiersPerCohort;
  ArmySoldiers = armySoldiers;
}

// Covers both groups, which neither fill does alone. The values repeat the initialisers in the
// header, so a new member has to be added here as well or it will leak from one test into the
// next.
void EnemyPrefsController::ResetToProcessStart() {
  LevelIndex = CityCostIndex = CityDifficultyIndex = 0;
  TerrainSelected = CityTerrain::Beach;
  FactionSelected = Faction::Roman;
  WallLvl = WallSkin = TowerLvl = TowerAmmoBigLvl = TowerAmmoSmallLvl = 0;
  TowerAmmo.clear();
  CatapultLvl = CatapultAmmoBigLvl = CatapultAmmoSmallLvl = 0;
  CatapultAmmo.clear();
  AreArchersSecondLevel = false;
  ArchersAmount = ArchersLvl = AllSoldiersStrengthIndex = 0;
  ArePreSoldiersSecondLevel.clear();
  PreSoldiersPerCohort.clear();
  PreSoldiersPreSpawn.clear();
  AreSoldiersSecondLevel = false;
  SoldiersPerCohort = 0;
  SoldiersSpawnTime = 0;
  AreArmySoldiersSecondLevel.clear();
  ArmySoldiersPerCohort.clear();
  ArmySoldiers.clear();
}

}  // namespace castra
