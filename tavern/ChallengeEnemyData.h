#pragma once
// The data of one kind of mini-game enemy, found by faction, level and type under
// "Challenge/SoldierData/": health and shield before the wave's difficulty, speed, the
// shield's size and how many critical points a siege engine shows.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "state/PlayerPrefsTypes.h"
#include "tavern/ChallengeWaveConfig.h"

namespace castra {

struct ChallengeEnemyData {
  static constexpr const char* SOLDIER_DATA_PREFIX = "Challenge/SoldierData/";

  float maxHealth = 1;
  int criticalPoints = 0;
  float shieldMaxHealth = 0;
  float speed = 1;
  float shieldSpeedModifier = 1;
  engine::Vec2 shieldSize{};
  std::string animatorController;
  std::string aditionalAnimatorController;

  // "Italian/", "Gaul/", "Iberian/", "Carthaginian/"; empty for any other faction.
  static std::string FactionFolder(Faction f);
  // The broken shield's animation trigger of a faction ("Gallic" for the Gauls).
  static std::string FactionTrigger(Faction f);
  static std::string LevelFolder(ChallengeEnemyLevel l);
  static std::string TypeName(ChallengeEnemyType t);
  static std::string DataPath(Faction f, ChallengeEnemyLevel l, ChallengeEnemyType t);
  // The template an enemy of the type is made from.
  static std::string TemplatePath(ChallengeEnemyType t, Faction f);

  // Read once per path and kept; a missing file gives the defaults, logged.
  static std::shared_ptr<const ChallengeEnemyData> Load(const std::string& path);
  static void ClearCache();
};

}  // namespace castra
