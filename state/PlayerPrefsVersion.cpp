// The installed version in the store, and the one-time conversion of a save from before
// versions were recorded (the older economy): gems from wave progress minus the heroes,
// hero levels and mercenaries it owns, victory counters, technologies clamped to today's
// limits and experience points recomputed from the level.
#include <cmath>
#include <sstream>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace k = keys;
using engine::Prefs;

namespace {
// A version part that is missing or not a number counts as 0.
int Part(const std::vector<std::string>& parts, size_t i) {
  // A version with fewer than three parts reads the absent ones as 0, so "2.5" counts as 2.5.0.
  if (i >= parts.size()) return 0;
  const std::string& p = parts[i];
  // Nine digits at most keeps std::stoi inside int, since 999999999 is below 2147483647. A sign or
  // a letter, as in "-1" or "12b", makes the whole part 0 instead of raising an exception.
  if (p.empty() || p.size() > 9 || p.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(p);
}

// Gives the gem price per level for the legacy deduction: level 20 is in band 1, level 21 in band
// 2. Levels outside 1..100 give 0 and so cost nothing.
int HeroBand(int level) {
  if (level < 1) return 0;
  if (level <= 20) return 1;
  if (level <= 40) return 2;
  if (level <= 60) return 3;
  if (level <= 80) return 4;
  if (level <= 100) return 5;
  return 0;
}
}  // namespace

// Empty parts are dropped and the later ones move up, so "1..4" gives 1 and 4, with the 4 in the
// minor position.
std::vector<std::string> PlayerPrefsController::GetSplitedVersion() {
  std::vector<std::string> parts;
  std::stringstream s(engine::Device::Info().appVersion);
  std::string p;
  while (std::getline(s, p, '.'))
    if (!p.empty()) parts.push_back(p);
  return parts;
}

std::string PlayerPrefsController::GetCurrentVersion() {
  int major, minor, micro;
  // Testing the major key alone is enough, because CheckNewVersionBalance writes the three keys
  // together.
  if (Prefs::HasKey(k::kMajorVersion)) {
    major = Prefs::GetInt(k::kMajorVersion, 0);
    minor = Prefs::GetInt(k::kMinorVersion, 0);
    micro = Prefs::GetInt(k::kMicroVersion, 0);
  } else {
    const auto parts = GetSplitedVersion();
    major = Part(parts, 0);
    minor = Part(parts, 1);
    micro = Part(parts, 2);
  }
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(micro);
}

std::optional<ChangelogData> PlayerPrefsController::GetVersionChangelog(const std::string& version) {
  return ChangelogData::Load(version);
}

// Records the installed version on each call, converted or not, and returns true only if this call
// ran the conversion. Once the major key exists the conversion can't run again unless that key is
// deleted.
bool PlayerPrefsController::CheckNewVersionBalance(bool _isResetTutorial) {
  const auto parts = GetSplitedVersion();
  const int major = Part(parts, 0), minor = Part(parts, 1), micro = Part(parts, 2);
  bool converted = false;
  // This test must come before the writes below, since they create the key whose absence marks an
  // old save. The money key tells an old save from a first start with nothing to convert.
  if (!Prefs::HasKey(k::kMajorVersion) && !_isResetTutorial && Prefs::HasKey(k::kPlayerMoney)) {
    MakeLegacyBalance();
    converted = true;
  }
  Prefs::SetInt(k::kMajorVersion, major);
  Prefs::SetInt(k::kMinorVersion, minor);
  Prefs::SetInt(k::kMicroVersion, micro);
  Prefs::Save();
  return converted;
}

void PlayerPrefsController::MakeLegacyBalance() {
  using C = ConfigPrefsController;
  Prefs::SetInt(k::kLegacyUser, 1);
  const int wave = playerWave();
  // One reward for each ten finished waves: wave 10 gives 0, wave 11 gives 1, wave 35 gives 3. The
  // guard also keeps wave 0 at 0, where floor would give -1.
  const int d = wave - 1 < 10 ? 0 : static_cast<int>(std::floor((wave - 1) / 10.0));
  int gems = C::rewardWavesGems * d;
  for (int j = 0; j < 4; ++j)
    if (Prefs::GetInt(IndexedKey(k::kHeroLevelPrefix, j), 0) >= 1) gems -= C::storePriceHero[j];
  for (int j = 0; j < 4; ++j) {
    const int c = Prefs::GetInt(IndexedKey(k::kHeroLevelPrefix, j), 0);
    // The charge is the present level times its band, not a sum over the levels climbed: level 45
    // costs 45 * 3 = 135 gems. Level 1 costs only the hero's price, taken in the loop above.
    if (c >= 2) gems -= c * HeroBand(c);
  }
  for (int i = 0; i < 9; ++i)
    if (Prefs::GetInt(IndexedKey(k::kMercenaryPrefix, i), 0) == 1) gems -= C::storePriceMercenary[i];
  int colonies = 0;
  // Starts at 1, so city 0 is never counted as a colony.
  for (int i = 1; i < kCityCount; ++i) colonies += Prefs::GetInt(IndexedKey(k::kCitiesConqueredPrefix, i), 0) == 1;
  // Owned items may be worth more than the waves earned; a result of zero or less becomes 5 gems,
  // so the balance never turns negative.
  playerGemsDirect(gems > 0 ? gems : 5);
  // What remains after the tens already paid in gems: wave 35 gives 35 - 30 - 1 = 4.
  Prefs::SetInt(k::kPlayerVictories, wave - 10 * d - 1);
  // The remainder by six: 14 colonies give 14 - 12 = 2.
  Prefs::SetInt(k::kPlayerVictoriesMap, colonies < 6 ? colonies : colonies - 6 * (colonies / 6));

  // One technology with its limit and its price in skill points per level. unlock is null where
  // the player's level sets no limit; otherwise it holds the ten player levels that each open one
  // more step.
  struct Tech {
    std::string_view key;
    int max, cost;
    const std::array<int, 10>* unlock;
  };
  const Tech techs[] = {
      {k::kGeneralTowerDamage, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralCatapultDamage, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralWallHp, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralArchersDamage, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralArchersRange, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralIncomeColony, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralIncomeKill, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralExperienceKill, C::generalBaseMaxUpgrade, C::generalBaseCostUpgrade, nullptr},
      {k::kGeneralMeleeDamage, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralRangedDamage, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralSiegeDamage, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralSiegeHealth, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralSpawnCooldown, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralHeroHealth, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralHeroDamage, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralMercenaryCost, C::generalArmyMaxUpgrade, C::generalArmyCostUpgrade, nullptr},
      {k::kGeneralPowersWarCry, C::generalPowerMaxUpgrade, C::generalPowerCostUpgrade_WarCry, &C::generalPowerUnlock_WarCry},
      {k::kGeneralPowersCatapultsShower, C::generalPowerMaxUpgrade, C::generalPowerCostUpgrade_Boulders,
       &C::generalPowerUnlock_Boulders},
      {k::kGeneralPowersArchersShower, C::generalPowerMaxUpgrade, C::generalPowerCostUpgrade_Arrows,
       &C::generalPowerUnlock_Arrows},
  };
  const int level = Prefs::GetInt(k::kPlayerLevel, 0);
  int sum = 0;
  for (const Tech& t : techs) {
    if (t.unlock) {
      int unlocked = 0;
      // Counts the thresholds already reached. With thresholds 5, 10, 15 and higher, a player at
      // level 12 may keep 2 steps.
      for (int need : *t.unlock) unlocked += need <= level;
      if (Prefs::GetInt(t.key, 0) > unlocked) Prefs::SetInt(t.key, unlocked);
    }
    if (Prefs::GetInt(t.key, 0) > t.max) Prefs::SetInt(t.key, t.max);
    // Read back after both clamps, so levels that were cut are not counted as spent and their
    // points return to the player.
    sum += Prefs::GetInt(t.key, 0) * t.cost;
  }
  // Points earned since level 1 minus those still invested. At 3 points per level, level 10 with
  // 20 spent leaves 27 - 20 = 7. The lower bound of 0 covers overspending and a missing level,
  // which reads as 0.
  playerExpPoints(std::max((level - 1) * C::playerExperiencePointsPerLevel - sum, 0));
  Prefs::SetFloat(k::kPlayerExp, 0.0f);
  CheckpointSave();
}

}  // namespace castra
