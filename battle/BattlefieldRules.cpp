/*
 * Turns wall level, faction, skin, terrain and player level into the tiers, heights and resource
 * paths of battlefield pieces. No function here keeps state or loads a resource: levels go in, and
 * a value or path comes out, with an empty string or -1 for a piece that is absent. Two numbers
 * must not be mixed up. w is the wall level, with thresholds up to 162, while wallLvl is the small
 * look index found by HomeWallLook or EnemyWallLook and used by the wall path, general anchor and
 * Italian bridge choices.
 */
#include "battle/BattlefieldRules.h"

#include <algorithm>


namespace castra::field {

std::string GetFactionName(Faction faction) {
  switch (faction) {
    case Faction::Italian: return "Italian";
    case Faction::Gallic: return "Gaul";
    case Faction::Iberian: return "Iberian";
    case Faction::Carthaginian: return "Carthaginian";
    default: return {};
  }
}

// The bands are up to 5, 6 to 35, 36 to 95, and 96 up, so level 35 still has look 1 and level 36
// moves to look 2 with its top at 1.22.
WallLook HomeWallLook(int w) {
  if (w < 6) return {0, 0.0f, 18.5f};
  if (w <= 35) return {1, 0.71f, 18.75f};
  if (w <= 95) return {2, 1.22f, 19.25f};
  return {3, 1.92f, 19.65f};
}

// The skin is passed on as given and the heights are chosen apart from it, so Gallic and
// Carthaginian walls keep one height for every skin. An unlisted faction keeps the struct's
// defaults, 0 and 18.5.
WallLook EnemyWallLook(Faction faction, int skin) {
  WallLook look;
  look.wallLvl = skin;
  switch (faction) {
    case Faction::Italian:
      if (skin == 1) {
        look.wallAltitude = 0.71f;
        look.cameraAltitude = 18.75f;
      } else if (skin == 2 || skin == 3) {
        // Skin 3 is no higher than skin 2 here, unlike home look 3, which rises to 1.92.
        look.wallAltitude = 1.22f;
        look.cameraAltitude = 19.25f;
      } else {
        look.wallAltitude = 0;
        look.cameraAltitude = 18.5f;
      }
      break;
    case Faction::Gallic:
      look.wallAltitude = 1.22f;
      look.cameraAltitude = 19.25f;
      break;
    case Faction::Iberian:
      if (skin == 3) {
        look.wallAltitude = 1.92f;
        look.cameraAltitude = 19.65f;
      } else {
        look.wallAltitude = 1.22f;
        look.cameraAltitude = 19.25f;
      }
      break;
    case Faction::Carthaginian:
      look.wallAltitude = 1.92f;
      look.cameraAltitude = 19.65f;
      break;
    default: break;
  }
  return look;
}

std::string HomeWallPath(int wallLvl) { return "Walls/WallLvl" + std::to_string(wallLvl); }

std::string EnemyWallPath(Faction faction, int wallLvl) {
  const char* prefix = nullptr;
  switch (faction) {
    case Faction::Italian: prefix = "WallsEnemy/WallItLvl"; break;
    case Faction::Gallic: prefix = "WallsEnemy/WallGaLvl"; break;
    case Faction::Iberian: prefix = "WallsEnemy/WallIbLvl"; break;
    case Faction::Carthaginian: prefix = "WallsEnemy/WallCaLvl"; break;
    default: return {};
  }
  // The default case has returned, so prefix is set; Gallic with look 2 gives
  // WallsEnemy/WallGaLvl2.
  return prefix + std::to_string(wallLvl);
}

// Counts thresholds until the first one not met, so they must ascend. Each is met one level early:
// with {5, 10}, level 9 passes both 4 and 9 and gives 2. A waveCondition other than -1 holds the
// count at 0.
int TavernBackgroundIndex(int playerWallLevel, int waveCondition, const int* thresholds, int count, bool unlocked) {
  int i = 0;
  while (i < count && playerWallLevel >= thresholds[i] - 1 && waveCondition == -1) ++i;
  if (unlocked && i == 0) i = 1;
  return i;
}

// Levels fill the slots in rounds, one tier per round. With 4 anchors and level 6, slots 0 and 1
// are at tier 1 and slots 2 and 3 at tier 0.
int ArcherTier(int level, int slot, int anchors) {
  // Rules out a zero divisor and a negative numerator in the division below.
  if (anchors <= 0 || slot < 0 || slot >= anchors || slot >= level) return -1;
  int t = (level - 1 - slot) / anchors;
  return t < kArcherTiers ? t : -1;
}

// For w = 50 the first three slots get tier 2, slot 3 needs 68 and ends the row, and the result is
// {2, 2, 2, -1, -1, -1}.
std::array<int, kTowerSlots> HomeTowerTiers(int w) {
  // For each slot: the wall level of tiers 0..3 (-1 where the slot has no such tier).
  static constexpr int kFrom[kTowerSlots][4] = {
      {3, 8, 40, 102}, {-1, 12, 44, 108}, {-1, 30, 48, 114}, {-1, -1, 68, 120}, {-1, -1, 88, 126}, {-1, -1, -1, 144}};
  std::array<int, kTowerSlots> tiers;
  tiers.fill(-1);
  for (int s = 0; s < kTowerSlots; ++s) {
    int tier = -1;
    // Thresholds rise along a row, so the last match is the highest tier. The >= 0 test is needed
    // because a -1 cell would otherwise match.
    for (int t = 0; t < 4; ++t)
      if (kFrom[s][t] >= 0 && w >= kFrom[s][t]) tier = t;
    if (tier < 0) break;  // the first empty slot ends the row
    tiers[static_cast<size_t>(s)] = tier;
  }
  return tiers;
}

std::string HomeTowerPath(int tier) { return tier < 0 ? std::string() : "Towers/Tower_" + std::to_string(tier); }

std::string EnemyTowerPath(Faction faction, int tier) {
  std::string name = GetFactionName(faction);
  if (tier < 0 || name.empty()) return {};
  return "TowersEnemy/Tower_" + name + "_" + std::to_string(tier);
}

std::string TorchPath(int slot, int w) {
  if (slot == 0) return w > 13 ? "Pitch/Torch_0" : "";
  if (slot == 1) return w >= 60 ? "Pitch/Torch_1" : "";
  return {};
}

int BannerIndex(int w) { return w < 18 ? 0 : (w < 80 ? 1 : 2); }

std::string BannerPath(int w) { return "Banners/Roman/Flag_" + std::to_string(BannerIndex(w)); }

int HomeCatapultCount(int w) { return w >= 78 ? 2 : (w >= 21 ? 1 : 0); }

// Picks one of the four inverted trench variants, 0 to 3; a value outside the list takes 0, so the
// path stays complete.
int TrenchTerrainNumber(CityTerrain terrain) {
  switch (terrain) {
    case CityTerrain::Beach: return 1;
    case CityTerrain::GreenRiver: return 0;
    case CityTerrain::PlainsGreen: return 0;
    case CityTerrain::MountainSnow: return 2;
    case CityTerrain::Mountain: return 0;
    case CityTerrain::Rocky: return 1;
    case CityTerrain::Cascade: return 3;
  }
  return 0;
}

std::string TrenchPath(bool enemy, int w, CityTerrain terrain) {
  const int stage = w >= 22 ? 2 : (w >= 10 ? 1 : 0);
  std::string path = "Pitch/Trench_" + std::to_string(stage);
  if (enemy) path += "_Inverted_" + std::to_string(TrenchTerrainNumber(terrain));
  return path;
}

// An enemy field from level 10 takes its faction's own pair. A home field, a lower level or an
// unlisted faction leaves b empty and falls to the choice by level.
BridgePaths Bridges(bool enemy, int w, Faction faction, int wallLvl) {
  BridgePaths b;
  if (enemy && w >= 10) {
    switch (faction) {
      case Faction::Italian:
        b = wallLvl >= 2 ? BridgePaths{"Pitch/Italian_Bridge_1", "Pitch/Italian_Bridge_1_Complement"}
                         : BridgePaths{"Pitch/Italian_Bridge_0", "Pitch/Italian_Bridge_0_Complement"};
        break;
      case Faction::Gallic: b = {"Pitch/Gaul_Bridge_0", "Pitch/Gaul_Bridge_0_Complement"}; break;
      case Faction::Iberian: b = {"Pitch/Iberian_Bridge_1", "Pitch/Iberian_Bridge_1_Complement"}; break;
      case Faction::Carthaginian: b = {"Pitch/Bridge_2", "Pitch/Bridge_2_Complement"}; break;
      default: break;
    }
  }
  // Bridge and complement advance at different levels: at w = 60 the bridge is Bridge_1 but the
  // complement is still Bridge_0_Complement. Below 10 both are empty.
  if (b.bridge.empty()) {
    b.bridge = w >= 138 ? "Pitch/Bridge_2" : (w >= 52 ? "Pitch/Bridge_1" : (w >= 10 ? "Pitch/Bridge_0" : ""));
    b.complement = w >= 162   ? "Pitch/Bridge_2_Complement"
                   : w >= 72  ? "Pitch/Bridge_1_Complement"
                   : w >= 10  ? "Pitch/Bridge_0_Complement"
                              : "";
  }
  return b;
}

std::string StakePath(int slot, int w) {
  switch (slot) {
    case 0: return w > 15 ? "Pitch/Stake_0" : "";
    case 1: return w >= 34 ? "Pitch/Stake_1" : "";
    case 2: return w >= 84 ? "Pitch/Stake_2" : "";
  }
  return {};
}

// From level 150 the general moves one anchor on: look 3 gives index 4, so the home anchors need
// five entries.
int HomeGeneralAnchor(int wallLvl, int w) { return wallLvl + (w >= 150 ? 1 : 0); }

int ColonyGeneralAnchor(Faction faction, int wallLvl) {
  switch (faction) {
    case Faction::Italian: return std::clamp(wallLvl, 0, 2);
    case Faction::Gallic: return 2;
    case Faction::Iberian: return std::clamp(wallLvl, 2, 3);
    case Faction::Carthaginian: return 4;
    default: return 0;
  }
}

int GeneralLook(int playerLevel) {
  if (playerLevel <= 14) return 0;
  if (playerLevel <= 24) return 1;
  if (playerLevel <= 34) return 2;
  return 3;
}

std::string GeneralPath(int playerLevel) { return "Soldiers/General/General_" + std::to_string(GeneralLook(playerLevel)); }

std::string ScenarioPath(CityTerrain terrain) {
  switch (terrain) {
    case CityTerrain::Beach: return "Scenarios/Scenario_4";
    case CityTerrain::GreenRiver: return "Scenarios/Scenario_6";
    case CityTerrain::PlainsGreen: return "Scenarios/Scenario_7";
    case CityTerrain::MountainSnow: return "Scenarios/Scenario_2";
    case CityTerrain::Mountain: return "Scenarios/Scenario_5";
    case CityTerrain::Rocky: return "Scenarios/Scenario_3";
    case CityTerrain::Cascade: return "Scenarios/Scenario_8";
  }
  return {};
}

}  // namespace castra::field
