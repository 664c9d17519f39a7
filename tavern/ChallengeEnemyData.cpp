/*
 * Maps faction, level and type to resource paths and loads enemy records through one cache shared
 * by all callers. DataPath joins the folder and type names into the path that Load takes, while
 * TemplatePath names the factory that builds the object. The strings are keys to data files and
 * registered templates, so a change here needs the same change there.
 */
#include "tavern/ChallengeEnemyData.h"

#include <map>

#include "engine/data/DataFile.h"

namespace castra {

namespace {
// A local static is built on first use, so the cache exists whenever Load is first called.
std::map<std::string, std::shared_ptr<const ChallengeEnemyData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ChallengeEnemyData>> cache;
  return cache;
}
}  // namespace

std::string ChallengeEnemyData::FactionFolder(Faction f) {
  switch (f) {
    case Faction::Italian: return "Italian/";
    case Faction::Gallic: return "Gaul/";
    case Faction::Iberian: return "Iberian/";
    case Faction::Carthaginian: return "Carthaginian/";
    default: return "";
  }
}

std::string ChallengeEnemyData::FactionTrigger(Faction f) {
  switch (f) {
    case Faction::Italian: return "Italian";
    case Faction::Gallic: return "Gallic";
    case Faction::Iberian: return "Iberian";
    case Faction::Carthaginian: return "Carthaginian";
    default: return "";
  }
}

std::string ChallengeEnemyData::LevelFolder(ChallengeEnemyLevel l) {
  return l == ChallengeEnemyLevel::Advanced ? "Advanced/" : "Basic/";
}

std::string ChallengeEnemyData::TypeName(ChallengeEnemyType t) {
  switch (t) {
    case ChallengeEnemyType::SoldierShield: return "ShieldedSoldier";
    case ChallengeEnemyType::Mounted: return "Mounted";
    case ChallengeEnemyType::Siege: return "Siege";
    default: return "Soldier";
  }
}

std::string ChallengeEnemyData::DataPath(Faction f, ChallengeEnemyLevel l, ChallengeEnemyType t) {
  // Gallic, Advanced and SoldierShield give "Challenge/SoldierData/Gaul/Advanced/ShieldedSoldier".
  return SOLDIER_DATA_PREFIX + FactionFolder(f) + LevelFolder(l) + TypeName(t);
}

std::string ChallengeEnemyData::TemplatePath(ChallengeEnemyType t, Faction f) {
  switch (t) {
    case ChallengeEnemyType::Mounted: return "Challenge/ChallengeEnemyMountedBase";
    // The faction's number is part of the name, and must be one that ChallengeResources registers:
    // 1 to 4.
    case ChallengeEnemyType::Siege: return "Challenge/ChallengeEnemySiege" + std::to_string(static_cast<int>(f));
    // Plain and shielded soldiers share this template; the enemy's Start drops the shield when the
    // data has none.
    default: return "Challenge/ChallengeEnemySoldierBase";
  }
}

std::shared_ptr<const ChallengeEnemyData> ChallengeEnemyData::Load(const std::string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto d = std::make_shared<ChallengeEnemyData>();
  engine::DataFile f = engine::DataFile::Load(path);
  if (f.ok()) {
    d->maxHealth = f.Float("maxHealth", 1);
    d->criticalPoints = f.Int("criticalPoints", 0, false);
    d->shieldMaxHealth = f.Float("shieldMaxHealth", 0, false);
    d->speed = f.Float("speed", 1);
    d->shieldSpeedModifier = f.Float("shieldSpeedModifier", 1, false);
    const std::vector<float> size = f.Floats("shieldSize", {0, 0}, false);
    d->shieldSize = {size[0], size[1]};
    d->animatorController = f.String("animatorController", "", false);
    d->aditionalAnimatorController = f.String("aditionalAnimatorController", "", false);
  }
  // Defaults from a failed read are kept too, so the file is not tried again until ClearCache.
  cache[path] = d;
  return d;
}

// Enemies already holding a record keep it alive through their shared pointer; only later loads
// read the file again.
void ChallengeEnemyData::ClearCache() { Cache().clear(); }

}  // namespace castra
