/*
 * Checks stored values as they are read and falls back to a default when one cannot be used. Int,
 * IntAtLeast, IntInRange and StoredIndex go through ReadInt, which passes over an absent key
 * silently and logs one of another type; each then applies its own bounds. Two sets kept for the
 * life of the process remember what was already reported at a limit or out of range, until
 * ForgetLimitsLogged empties both. The tables at the end hold pointers into the player state and
 * the configuration, so writing through an entry changes the live field.
 */
#include "state/StoredValues.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra::stored {

using engine::PrefKind;
using engine::Prefs;

namespace {

void Bad(std::string_view key, const std::string& what, const std::string& def) {
  engine::Log::Warning("PLAYERPREFS - stored " + std::string(key) + " " + what + "; using " + def);
}

// The stored int, or nothing (logged) when the key holds another type.
bool ReadInt(std::string_view key, int& out) {
  PrefKind kind = Prefs::KindOf(key);
  if (kind == PrefKind::None) return false;
  if (kind != PrefKind::Int) {
    Bad(key, "is not a whole number", "the default");
    return false;
  }
  out = Prefs::GetInt(key, 0);
  return true;
}

// The keys already said to be at their limit.
std::set<std::string, std::less<>>& LimitsLogged() {
  static std::set<std::string, std::less<>> logged;
  return logged;
}

}  // namespace

int Int(std::string_view key, int def) {
  // Left unset on purpose: ReadInt fills it only when it returns true, so callers must test the
  // result before using the value.
  int v;
  return ReadInt(key, v) ? v : def;
}

int IntAtLeast(std::string_view key, int def, int min) {
  int v;
  if (!ReadInt(key, v)) return def;
  if (v < min) {
    Bad(key, "= " + std::to_string(v) + " is below " + std::to_string(min), std::to_string(def));
    return def;
  }
  return v;
}

int IntInRange(std::string_view key, int def, int min, int max) {
  int v;
  if (!ReadInt(key, v)) return def;
  if (v < min || v > max) {
    Bad(key, "= " + std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max),
        std::to_string(def));
    return def;
  }
  return v;
}

// The two ends differ: with min 0 and max 10, a stored 14 becomes 10, while a stored -2 becomes
// `def`. The cap comes last, so it also applies to a default above `max`.
int Level(std::string_view key, int def, int min, int max) {
  int v = IntAtLeast(key, def, min);
  if (v > max) {
    Bad(key, "= " + std::to_string(v) + " is past the last level " + std::to_string(max), std::to_string(max));
    v = max;
  }
  return v;
}

float FloatAtLeast(std::string_view key, float def, float min) {
  PrefKind kind = Prefs::KindOf(key);
  if (kind == PrefKind::None) return def;
  if (kind != PrefKind::Float) {
    Bad(key, "is not a number", std::to_string(def));
    return def;
  }
  float v = Prefs::GetFloat(key, def);
  // The finite test is needed besides the bound, because NaN compares false with everything and
  // would pass `v < min`.
  if (!std::isfinite(v) || v < min) {
    Bad(key, "= " + std::to_string(v) + " is not usable", std::to_string(def));
    return def;
  }
  return v;
}

float Float(std::string_view key, float def) {
  // The lowest finite float as bound lets every finite value through, leaving only infinities and
  // NaN to be refused.
  return FloatAtLeast(key, def, -std::numeric_limits<float>::max());
}

// The sum is taken in 64 bits, where two ints cannot overflow: 2147483600 + 100 gives 2147483700,
// which is above 2147483647 and so is held there. Both ends share one log entry per key, so a key
// already reported at the top is not reported again at the bottom.
int SaturatingAdd(std::string_view key, int value, int amount) {
  const long long sum = static_cast<long long>(value) + amount;
  constexpr long long kMax = std::numeric_limits<int>::max();
  constexpr long long kMin = std::numeric_limits<int>::min();
  if (sum >= kMin && sum <= kMax) return static_cast<int>(sum);
  const int held = sum > kMax ? static_cast<int>(kMax) : static_cast<int>(kMin);
  auto& logged = LimitsLogged();
  if (logged.find(key) == logged.end()) {
    logged.emplace(key);
    engine::Log::Warning("PLAYERPREFS - " + std::string(key) + " is at its limit " + std::to_string(held) +
                         "; it stays there");
  }
  return held;
}

// The keys and values already said to be out of range.
std::set<std::string, std::less<>>& RangesLogged() {
  static std::set<std::string, std::less<>> logged;
  return logged;
}

void ForgetLimitsLogged() {
  LimitsLogged().clear();
  RangesLogged().clear();
}

std::optional<IndexRange> IndexRangeOf(std::string_view key) {
  using C = ConfigPrefsController;
  // A week counter of 3 (the last week done) is the tavern complete; the day and win
  // counters reach 5 for the moment between the fifth claim and the next week.
  if (key == keys::kWeekliesCompleted) return IndexRange{0, 0, C::maxAmountOfWeeklies};
  if (key == keys::kDailiesCompleted) return IndexRange{0, 0, C::maxAmountOfDailies};
  if (key == keys::kChallengesCompleted) return IndexRange{0, 0, C::maxAmountOfDailies};
  // The bank starts at -1, one before the first multiplier; with five multipliers the range is
  // -1..4. Code that indexes with the level must handle -1 itself.
  if (key == keys::kBankLvl) return IndexRange{-1, -1, static_cast<int>(C::bankMultiplier.size()) - 1};
  return std::nullopt;
}

// Does not touch the store: the bad value stays there and only the returned one is replaced. The
// log is keyed by "key=value", so the same bad value is reported once, but a different bad value
// under the same key gets its own line.
int CheckedIndex(std::string_view key, int value) {
  const std::optional<IndexRange> r = IndexRangeOf(key);
  if (!r || (value >= r->min && value <= r->max)) return value;
  const std::string text = std::to_string(value);
  if (RangesLogged().emplace(std::string(key) + "=" + text).second)
    Bad(key, "= " + text + " is outside " + std::to_string(r->min) + ".." + std::to_string(r->max),
        std::to_string(r->def));
  return r->def;
}

int StoredIndex(std::string_view key) {
  const std::optional<IndexRange> r = IndexRangeOf(key);
  // For a key without a range the default is 0 and CheckedIndex passes any stored int unchanged.
  const int def = r ? r->def : 0;
  int v;
  return ReadInt(key, v) ? CheckedIndex(key, v) : def;
}

void AddToInt(std::string_view key, int amount, int def) {
  Prefs::SetInt(key, SaturatingAdd(key, Prefs::GetInt(key, def), amount));
}

int CardCount() {
  const int n = Prefs::GetInt(keys::kPlayerCards, 0);
  // Each card has two entries, so a count above the store's size cannot be true.
  if (n >= 0 && static_cast<size_t>(n) <= Prefs::Count()) return n;
  // Counts from index 0 to the first gap: with entries 0, 1, 2 and 4 present the result is 3, and
  // card 4 is not counted. The stored count is not corrected, so the warning comes back on each
  // call until it is.
  int present = 0;
  while (Prefs::HasKey(IndexedKey(keys::kPlayerCardsEffectPrefix, present))) ++present;
  engine::Log::Warning("PLAYERPREFS - stored card count " + std::to_string(n) + " is not possible; reading the " +
                       std::to_string(present) + " cards present");
  return present;
}

const std::vector<TechField>& TechFields() {
  using P = PlayerPrefsController;
  using C = ConfigPrefsController;
  // Built once, on the first call. The maximum is kept as a pointer and not as a number, so a
  // limit that configuration changes later is seen by whoever walks the table. The order is the
  // order of saving and loading; a new level needs its key, field and limit in one row.
  static const std::vector<TechField> fields = {
      {keys::kGeneralTowerDamage, &P::GeneralTechBase_TowerDamage, &C::generalBaseMaxUpgrade},
      {keys::kGeneralCatapultDamage, &P::GeneralTechBase_CatapultDamage, &C::generalBaseMaxUpgrade},
      {keys::kGeneralWallHp, &P::GeneralTechBase_WallHp, &C::generalBaseMaxUpgrade},
      {keys::kGeneralArchersDamage, &P::GeneralTechBase_ArchersDamage, &C::generalBaseMaxUpgrade},
      {keys::kGeneralArchersRange, &P::GeneralTechBase_ArchersRange, &C::generalBaseMaxUpgrade},
      {keys::kGeneralIncomeColony, &P::GeneralTechBase_IncomeColony, &C::generalBaseMaxUpgrade},
      {keys::kGeneralIncomeKill, &P::GeneralTechBase_IncomeKill, &C::generalBaseMaxUpgrade},
      {keys::kGeneralExperienceKill, &P::GeneralTechBase_ExperienceKill, &C::generalBaseMaxUpgrade},
      {keys::kGeneralMeleeDamage, &P::GeneralTechArmy_MeleeDamage, &C::generalArmyMaxUpgrade},
      {keys::kGeneralRangedDamage, &P::GeneralTechArmy_RangedDamage, &C::generalArmyMaxUpgrade},
      {keys::kGeneralSiegeDamage, &P::GeneralTechArmy_SiegeDamage, &C::generalArmyMaxUpgrade},
      {keys::kGeneralSiegeHealth, &P::GeneralTechArmy_SiegeHealth, &C::generalArmyMaxUpgrade},
      {keys::kGeneralSpawnCooldown, &P::GeneralTechArmy_SpawnCooldown, &C::generalArmyMaxUpgrade},
      {keys::kGeneralHeroHealth, &P::GeneralTechArmy_HeroHealth, &C::generalArmyMaxUpgrade},
      {keys::kGeneralHeroDamage, &P::GeneralTechArmy_HeroDamage, &C::generalArmyMaxUpgrade},
      {keys::kGeneralMercenaryCost, &P::GeneralTechArmy_MercenaryCost, &C::generalArmyMaxUpgrade},
      {keys::kGeneralPowersWarCry, &P::GeneralTechPowers_WarCry, &C::generalPowerMaxUpgrade},
      {keys::kGeneralPowersCatapultsShower, &P::GeneralTechPowers_CatapultsShower, &C::generalPowerMaxUpgrade},
      {keys::kGeneralPowersArchersShower, &P::GeneralTechPowers_ArchersShower, &C::generalPowerMaxUpgrade},
  };
  return fields;
}

const std::vector<UnitFamily>& UnitFamilies() {
  using P = PlayerPrefsController;
  // Addresses and sizes are taken on the first call and kept, so the tier arrays must stay in
  // place and keep their length afterwards.
  static const std::vector<UnitFamily> families = {
      {keys::kUnitsTechSpearPrefix, P::UnitsTechSpear.data(), P::UnitsTechSpear.size()},
      {keys::kUnitsTechMeleePrefix, P::UnitsTechMelee.data(), P::UnitsTechMelee.size()},
      {keys::kUnitsTechMountedPrefix, P::UnitsTechMounted.data(), P::UnitsTechMounted.size()},
      {keys::kUnitsTechRangedPrefix, P::UnitsTechRanged.data(), P::UnitsTechRanged.size()},
      {keys::kUnitsTechSiegePrefix, P::UnitsTechSiege.data(), P::UnitsTechSiege.size()},
  };
  return families;
}

}  // namespace castra::stored
