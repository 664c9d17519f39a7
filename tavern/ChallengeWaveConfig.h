#pragma once
// The data of one mini-game wave ("Challenge/WaveConfig/ChallengeWaveConfig_" + day 0..14):
// its clock, faction and difficulty, and for each enemy its spawn time (percent of the
// clock), level and type. A bad file gives no wave (nothing spawns), with a log line.
#include <optional>
#include <string>
#include <vector>

#include "state/PlayerPrefsTypes.h"

namespace castra {

enum class ChallengeEnemyType { Soldier = 0, SoldierShield = 1, Mounted = 2, Siege = 3 };
enum class ChallengeEnemyLevel { Basic = 0, Advanced = 1 };

struct ChallengeWaveConfig {
  static constexpr const char* WAVE_CONFIGURATION_PREFIX = "Challenge/WaveConfig/ChallengeWaveConfig_";

  float duration = 60;
  Faction faction = Faction::Italian;
  float dificulty = 1;
  std::vector<float> positions;
  std::vector<ChallengeEnemyLevel> enemyLevel;
  std::vector<ChallengeEnemyType> enemyType;

  int unitCount() const { return static_cast<int>(positions.size()); }

  static std::optional<ChallengeWaveConfig> Load(int index);
  static std::optional<ChallengeWaveConfig> FromText(const std::string& text, const std::string& name);
};

}  // namespace castra
