#include "state/StoredValues.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Prefs.h"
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

}  // namespace

int Int(std::string_view key, int def) {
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

float FloatAtLeast(std::string_view key, float def, float min) {
  PrefKind kind = Prefs::KindOf(key);
  if (kind == PrefKind::None) return def;
  if (kind != PrefKind::Float) {
    Bad(key, "is not a number", std::to_string(def));
    return def;
  }
  float v = Prefs::GetFloat(key, def);
  if (!std::isfinite(v) || v < min) {
    Bad(key, "= " + std::to_string(v) + " is not usable", std::to_string(def));
    return def;
  }
  return v;
}

float Float(std::string_view key, float def) {
  return FloatAtLeast(key, def, -std::numeric_limits<float>::max());
}

int CardCount() {
  const int n = Prefs::GetInt(keys::kPlayerCards, 0);
  // Each card has two entries, so a count above the store's size cannot be true.
  if (n >= 0 && static_cast<size_t>(n) <= Prefs::Count()) return n;
  int present = 0;
  while (Prefs::HasKey(IndexedKey(keys::kPlayerCardsEffectPrefix, present))) ++present;
  engine::Log::Warning("PLAYERPREFS - stored card count " + std::to_string(n) + " is not possible; reading the " +
                       std::to_string(present) + " cards present");
  return present;
}

const std::vector<TechField>& TechFields() {
  using P = PlayerPrefsController;
  static const std::vector<TechField> fields = {
      {keys::kGeneralTowerDamage, &P::GeneralTechBase_TowerDamage},
      {keys::kGeneralCatapultDamage, &P::GeneralTechBase_CatapultDamage},
      {keys::kGeneralWallHp, &P::GeneralTechBase_WallHp},
      {keys::kGeneralArchersDamage, &P::GeneralTechBase_ArchersDamage},
      {keys::kGeneralArchersRange, &P::GeneralTechBase_ArchersRange},
      {keys::kGeneralIncomeColony, &P::GeneralTechBase_IncomeColony},
      {keys::kGeneralIncomeKill, &P::GeneralTechBase_IncomeKill},
      {keys::kGeneralExperienceKill, &P::GeneralTechBase_ExperienceKill},
      {keys::kGeneralMeleeDamage, &P::GeneralTechArmy_MeleeDamage},
      {keys::kGeneralRangedDamage, &P::GeneralTechArmy_RangedDamage},
      {keys::kGeneralSiegeDamage, &P::GeneralTechArmy_SiegeDamage},
      {keys::kGeneralSiegeHealth, &P::GeneralTechArmy_SiegeHealth},
      {keys::kGeneralSpawnCooldown, &P::GeneralTechArmy_SpawnCooldown},
      {keys::kGeneralHeroHealth, &P::GeneralTechArmy_HeroHealth},
      {keys::kGeneralHeroDamage, &P::GeneralTechArmy_HeroDamage},
      {keys::kGeneralMercenaryCost, &P::GeneralTechArmy_MercenaryCost},
      {keys::kGeneralPowersWarCry, &P::GeneralTechPowers_WarCry},
      {keys::kGeneralPowersCatapultsShower, &P::GeneralTechPowers_CatapultsShower},
      {keys::kGeneralPowersArchersShower, &P::GeneralTechPowers_ArchersShower},
  };
  return fields;
}

const std::vector<UnitFamily>& UnitFamilies() {
  using P = PlayerPrefsController;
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
