/*
 * Turns a data file into a shared, read-only CohortData and remembers the result by path. Load
 * looks in the cache first; on a miss it reads each field with a default, replaces numbers that
 * are out of range and stores the outcome. Later calls with the same path return that same object
 * until ClearCache empties the map.
 */
#include "battle/CohortData.h"

#include <map>

#include "engine/data/DataFile.h"

namespace castra {

namespace {

std::map<std::string, std::shared_ptr<const CohortData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const CohortData>> c;
  return c;
}

// A name's position in its list is cast straight to the enum in Load, so each list must keep its
// enum's order; Mixed, at index 1, is the default type.
const std::vector<std::string> kFactions{"Roman", "Italian", "Gallic", "Iberian", "Carthaginian"};
const std::vector<std::string> kCohortTypes{"Ranged", "Mixed", "Siege"};
const std::vector<std::string> kSubTypes{"None", "Spear", "Mounted", "Javaline"};
const std::vector<std::string> kHeroes{"None", "RomanCommander", "Gladiator", "Arcani", "BarbarianCommander",
                                       "Gladiatrix", "Vesta", "Ripper"};

engine::Color ReadColor(const engine::DataFile& f, const std::string& field, engine::Color def) {
  // Four defaults go in because the next line reads indexes 0 to 3.
  auto v = f.Floats(field, {def.r, def.g, def.b, def.a}, false);
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

std::shared_ptr<const CohortData> CohortData::Load(const std::string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  engine::DataFile f = engine::DataFile::Load(path);
  std::shared_ptr<CohortData> d;
  if (f.ok()) {
    d = std::make_shared<CohortData>();
    d->faction = static_cast<Faction>(f.Enum("faction", kFactions, 0));
    d->type = static_cast<CohortType>(f.Enum("type", kCohortTypes, 1));
    d->subtype = static_cast<CohortSubType>(f.Enum("subtype", kSubTypes, 0));
    d->heroeType = static_cast<HeroeType>(f.Enum("heroeType", kHeroes, 0, false));
    d->isMounted = f.Bool("isMounted", false);
    d->isHero = f.Bool("isHero", false, false);
    d->movementSpeed = f.Float("movementSpeed", 1.5f);
    if (d->movementSpeed < 0) {
      f.Problem("movementSpeed", "must not be negative; using 1.5");
      d->movementSpeed = 1.5f;
    }
    d->javalineReloadSpeed = f.Float("javalineReloadSpeed", 3.0f);
    if (d->javalineReloadSpeed <= 0) {
      f.Problem("javalineReloadSpeed", "must be above 0; using 3");
      d->javalineReloadSpeed = 3.0f;
    }
    d->javalineAmount = f.Int("javalineAmount", 0);
    if (d->javalineAmount < 0) {
      f.Problem("javalineAmount", "must not be negative; using 0");
      d->javalineAmount = 0;
    }
    d->javelineOverride = f.String("javelineOverride", "", false);
    d->soldierAnimatorController = f.String("soldierAnimatorController", "");
    // The last argument is the mounted flag, so isMounted has to be read before this line.
    d->horseAnimatorController = f.Strings("horseAnimatorController", {}, d->isMounted);
    d->heroAuraColor = ReadColor(f, "heroAuraColor", d->heroAuraColor);
    d->heroAuraRingColor = ReadColor(f, "heroAuraRingColor", d->heroAuraRingColor);
  }
  cache[path] = d;
  return d;
}

// Objects already handed out stay alive through their shared pointers; only later loads read the
// files again.
void CohortData::ClearCache() { Cache().clear(); }

}  // namespace castra
