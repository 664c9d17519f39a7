#pragma once
// The rules that turn levels into battlefield pieces: which resource each piece comes
// from, its tier, and the heights of the wall and the camera. Plain functions of their
// inputs, so the builder reads the store once and the rules are testable as tables.
// An empty path means "no piece".
#include <array>
#include <string>

#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"

namespace castra::field {

inline constexpr int kTowerSlots = 6;
inline constexpr int kCatapultSlots = 2;
inline constexpr int kArcherTiers = 5;

struct WallLook {
  int wallLvl = 0;         // the wall's look (home 0..3, or the enemy skin)
  float wallAltitude = 0;  // height of the wall top
  float cameraAltitude = 18.5f;
};

// "Italian", "Gaul", "Iberian", "Carthaginian" for factions 1 to 4, empty otherwise.
std::string GetFactionName(Faction faction);

// Home wall look by wall level.
WallLook HomeWallLook(int wallLevel);
// Enemy wall: the look is the skin, the heights follow faction and skin.
WallLook EnemyWallLook(Faction faction, int wallSkin);
std::string HomeWallPath(int wallLvl);
std::string EnemyWallPath(Faction faction, int wallLvl);

// Tavern background stage by the player's wall level.
int TavernBackgroundIndex(int playerWallLevel, int tavernWaveUnlockCondition, const int* wallThresholds,
                          int thresholdCount, bool tavernUnlocked);

// Tier 0..4 of home archer slot `slot` of `anchors` for archer level `level`; -1 when the
// slot stays empty (not reached yet, or beyond the last tier).
int ArcherTier(int level, int slot, int anchors);

// Tower tier per slot on the home wall, -1 for no tower.
std::array<int, kTowerSlots> HomeTowerTiers(int wallLevel);
std::string HomeTowerPath(int tier);
std::string EnemyTowerPath(Faction faction, int tier);

std::string TorchPath(int slot, int wallLevel);
int BannerIndex(int wallLevel);
std::string BannerPath(int wallLevel);
// Home catapult slots in use by wall level.
int HomeCatapultCount(int wallLevel);
inline const char* kCatapultPath = "Catapults/Catapult_0";

// Terrain number of the inverted trenches.
int TrenchTerrainNumber(CityTerrain terrain);
std::string TrenchPath(bool enemy, int wallLevel, CityTerrain terrain);
struct BridgePaths {
  std::string bridge;
  std::string complement;
};
BridgePaths Bridges(bool enemy, int wallLevel, Faction faction, int wallLvl);
std::string StakePath(int slot, int wallLevel);

// Index into the home general anchors.
int HomeGeneralAnchor(int wallLvl, int wallLevel);
// Index into the colony general anchors.
int ColonyGeneralAnchor(Faction faction, int wallLvl);
int GeneralLook(int playerLevel);
std::string GeneralPath(int playerLevel);

// The scenery of an enemy city's terrain; empty for a terrain outside the list.
std::string ScenarioPath(CityTerrain terrain);
inline const char* kHomeScenario = "Scenarios/Scenario_Roman";

}  // namespace castra::field
