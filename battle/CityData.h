#pragma once
#include <optional>
#include <string>
#include <vector>

#include "state/PlayerPrefsTypes.h"

namespace castra {

// The defence set-up of an enemy city, read from the asset of its strength
// ("Cities/City_" + the strength in three digits; cities of one strength share it): its
// terrain, wall, towers, catapults, wall archers, the cohorts standing before an invasion,
// its sallies, and the rebels of a colony defence for each star count. The city's number
// and faction come from the map. It fills the enemy set-up of the next battle.
// A city whose asset is missing or whose faction is not an enemy's is refused with a clear
// message, so no battle starts against a city that cannot be built; values outside what
// the battlefield holds are clamped with a log line.
class CityData {
 public:
  struct Cohort {
    UnitType unit = UnitType::Sword;
    int soldiers = 1;
    bool secondLevel = false;
  };
  struct Rebels {
    int strengthIndex = 0;
    std::vector<Cohort> army;  // 18 formation slots
  };

  int levelIndex = 0;
  CityTerrain terrain = CityTerrain::Beach;
  Faction faction = Faction::Italian;
  int wallLvl = 0, wallSkin = 0;
  int towerLvl = 1, towerAmmoBigLvl = 1, towerAmmoSmallLvl = 1;
  std::vector<TowerAmmoType> towerAmmo;
  int catapultLvl = 1, catapultAmmoBigLvl = 1, catapultAmmoSmallLvl = 1;
  std::vector<CatapultAmmoType> catapultAmmo;
  bool areArchersSecondLevel = false;
  int archersAmount = 0, archersLvl = 0;
  int allSoldiersStrengthIndex = 0;
  std::vector<Cohort> preSoldiers;
  bool areSoldiersSecondLevel = false;
  int soldiersPerCohort = 3;
  float soldiersSpawnTime = 1;
  std::vector<Rebels> colony;  // by the colony's stars, 0 to 2

  static constexpr int kCities = 120;
  static constexpr int kFormationSlots = 18;

  // The asset path of a strength: 7 gives "Cities/City_007".
  static std::string AssetPath(int strength);
  // City `cityNumber` (1..120) of that strength and faction; nullopt, with a log line,
  // when it cannot be fought.
  static std::optional<CityData> Load(int cityNumber, int strength, Faction faction);

  // Fills the enemy set-up for an invasion of this city.
  void ApplyInvasion() const;
  // Fills it for the defence of this colony at `stars` (0..2); with 3 or more stars no
  // rebels come (empty army, strength 0).
  void ApplyDefendColony(int stars) const;
};

}  // namespace castra
