/*
 * Turns a city's data file into a checked CityData and copies it into the shared enemy set-up that
 * EnemyPrefsController holds. Load refuses a bad city number, a Roman faction or an unreadable
 * file; a bad value inside a readable file is replaced and the city still loads. ReadCohorts and
 * ReadAmmo build the lists and cut them to the places on the field. One of the two Apply methods
 * then passes the result on, with the cohorts split into parallel lists.
 */
#include "battle/CityData.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/data/DataFile.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"

namespace castra {

namespace {

// The position of a name in these lists is cast straight to its enum, so their order must follow
// the enum values. Reordering one side alone would silently swap terrains, units or ammunition.
const std::vector<std::string> kTerrains{"Beach", "GreenRiver", "PlainsGreen", "MountainSnow",
                                         "Mountain", "Rocky", "Cascade"};
const std::vector<std::string> kUnits{"Archer", "Spear", "Sword", "Mounted", "Siege"};
const std::vector<std::string> kAmmo{"Big", "Small"};

// The field has 20 archer places, six towers, two catapults and twelve places for the
// cohorts that stand before an invasion.
constexpr int kArcherPlaces = 20;
constexpr size_t kTowerPlaces = 6;
constexpr size_t kCatapultPlaces = 2;
constexpr size_t kPreSpawnPlaces = 12;

// Returns the value unchanged when it lies in lo..hi, both ends included; otherwise the nearer
// end, with a logged problem. A wallLvl of 1200 becomes 1000.
int Clamped(const engine::DataFile& f, const std::string& field, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return value;
  const int c = std::clamp(value, lo, hi);
  f.Problem(field, std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                       "; using " + std::to_string(c));
  return c;
}

std::vector<CityData::Cohort> ReadCohorts(const engine::DataFile& f, const std::string& field, size_t maxCount) {
  std::vector<CityData::Cohort> out;
  const engine::JsonValue* list = f.Find(field);
  if (!list || !list->IsArray()) {
    f.Problem(field, "expected a list of cohorts; none placed");
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    // Fields are addressed by path, such as "preSoldiers/2/unit" for the third cohort. A list
    // entry is not skipped for a bad field: the soldier count, for one, is clamped to 1..8.
    const std::string at = field + "/" + std::to_string(i);
    CityData::Cohort c;
    c.unit = static_cast<UnitType>(f.Enum(at + "/unit", kUnits, 2));
    c.soldiers = Clamped(f, at + "/soldiers", f.Int(at + "/soldiers", 1), 1, 8);
    c.secondLevel = f.Bool(at + "/secondLevel", false);
    out.push_back(c);
  }
  // The cut comes after reading, so problems in surplus entries are logged too. With 14 cohorts
  // for 12 places the last two are dropped.
  if (out.size() > maxCount) {
    f.Problem(field, std::to_string(out.size()) + " cohorts, more than the " + std::to_string(maxCount) +
                         " places; the rest stay out");
    out.resize(maxCount);
  }
  return out;
}

template <class E>
std::vector<E> ReadAmmo(const engine::DataFile& f, const std::string& field, size_t maxCount) {
  std::vector<E> out;
  for (const std::string& name : f.Strings(field, {})) {
    auto it = std::find(kAmmo.begin(), kAmmo.end(), name);
    if (it == kAmmo.end()) f.Problem(field, "unknown ammunition \"" + name + "\"; using Big");
    // An unknown name still takes up an entry, as Big, so the entries after it keep their
    // positions.
    out.push_back(it == kAmmo.end() ? E::Big : static_cast<E>(it - kAmmo.begin()));
  }
  if (out.size() > maxCount) {
    f.Problem(field, "more entries than places; the rest stay out");
    out.resize(maxCount);
  }
  return out;
}

}  // namespace

std::string CityData::AssetPath(int strength) {
  // Pads to at least three digits: 45 gives "045", a negative strength counts as 0 and gives
  // "000", and 1234 keeps its four digits.
  std::string digits = std::to_string(strength < 0 ? 0 : strength);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "Cities/City_" + digits;
}

std::optional<CityData> CityData::Load(int n, int strength, Faction faction) {
  // ApplyInvasion indexes the colony cost table with levelIndex - 1, so a number below 1 must be
  // stopped here.
  if (n < 1 || n > kCities) {
    engine::Log::Error("MAP - there is no city " + std::to_string(n) + "; no battle starts");
    return std::nullopt;
  }
  if (faction == Faction::Roman) {
    engine::Log::Error("MAP - city " + std::to_string(n) + " has no enemy faction; no battle starts");
    return std::nullopt;
  }
  const std::string path = AssetPath(strength);
  engine::DataFile f = engine::DataFile::Load(path);
  if (!f.ok()) {
    engine::Log::Error("MAP - city " + std::to_string(n) + ": its set-up " + path + " cannot be read; no battle starts");
    return std::nullopt;
  }
  CityData c;
  c.levelIndex = n;
  c.faction = faction;
  c.terrain = static_cast<CityTerrain>(f.Enum("terrain", kTerrains, 0));
  c.wallLvl = Clamped(f, "wallLvl", f.Int("wallLvl", 0), 0, 1000);
  c.wallSkin = Clamped(f, "wallSkin", f.Int("wallSkin", 0), 0, 3);
  c.towerLvl = f.Int("towerLvl", 1);
  c.towerAmmoBigLvl = f.Int("towerAmmoBigLvl", 1);
  c.towerAmmoSmallLvl = f.Int("towerAmmoSmallLvl", 1);
  c.towerAmmo = ReadAmmo<TowerAmmoType>(f, "towerAmmo", kTowerPlaces);
  c.catapultLvl = f.Int("catapultLvl", 1);
  c.catapultAmmoBigLvl = f.Int("catapultAmmoBigLvl", 1);
  c.catapultAmmoSmallLvl = f.Int("catapultAmmoSmallLvl", 1);
  c.catapultAmmo = ReadAmmo<CatapultAmmoType>(f, "catapultAmmo", kCatapultPlaces);
  c.areArchersSecondLevel = f.Bool("areArchersSecondLevel", false);
  c.archersAmount = Clamped(f, "archersAmount", f.Int("archersAmount", 0), 0, kArcherPlaces);
  // The upper limit is five per archer place, 5 * 20 = 100, whatever archersAmount is.
  c.archersLvl = Clamped(f, "archersLvl", f.Int("archersLvl", 0), 0, 5 * kArcherPlaces);
  c.allSoldiersStrengthIndex = std::max(0, f.Int("allSoldiersStrengthIndex", 0));
  c.preSoldiers = ReadCohorts(f, "preSoldiers", kPreSpawnPlaces);
  c.areSoldiersSecondLevel = f.Bool("areSoldiersSecondLevel", false);
  c.soldiersPerCohort = Clamped(f, "soldiersPerCohort", f.Int("soldiersPerCohort", 3), 1, 8);
  c.soldiersSpawnTime = f.Float("soldiersSpawnTime", 1.0f);
  // Written as a negated comparison so that NaN, which fails every comparison, is replaced as
  // well.
  if (!(c.soldiersSpawnTime > 0)) {
    f.Problem("soldiersSpawnTime", "must be above 0; using 1");
    c.soldiersSpawnTime = 1;
  }
  // Adds exactly one entry per star count, in order, because ApplyDefendColony uses the stars as
  // the index into colony.
  for (int stars = 0; stars < 3; ++stars) {
    const std::string at = "colony/" + std::to_string(stars);
    Rebels r;
    r.strengthIndex = std::max(0, f.Int(at + "/strengthIndex", 0));
    // A missing army comes back empty, and the padding below then turns it into 18 cohorts of one
    // swordsman each.
    r.army = ReadCohorts(f, at + "/army", kFormationSlots);
    // The colony's formation always has 18 slots; missing ones hold one basic swordsman.
    if (r.army.size() < kFormationSlots) {
      f.Problem(at + "/army", "expected 18 slots, found " + std::to_string(r.army.size()) + "; filling the rest");
      r.army.resize(kFormationSlots);
    }
    c.colony.push_back(r);
  }
  return c;
}

void CityData::ApplyInvasion() const {
  std::vector<bool> second;
  std::vector<int> sizes;
  std::vector<UnitType> kinds;
  // The three lists run in parallel: the same index in each belongs to the same cohort, so they
  // must be filled together.
  for (const Cohort& c : preSoldiers) {
    second.push_back(c.secondLevel);
    sizes.push_back(c.soldiers);
    kinds.push_back(c.unit);
  }
  // Needs a levelIndex of at least 1, as Load sets it; the default 0 of a fresh CityData would
  // index outside the cost table.
  EnemyPrefsController::SetConfigurationInvasion(
      levelIndex, ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<size_t>(levelIndex - 1)], terrain,
      faction, wallLvl, wallSkin, towerLvl, towerAmmoBigLvl, towerAmmoSmallLvl, towerAmmo, catapultLvl,
      catapultAmmoBigLvl, catapultAmmoSmallLvl, catapultAmmo, areArchersSecondLevel, archersAmount, archersLvl,
      allSoldiersStrengthIndex, second, sizes, kinds, areSoldiersSecondLevel, soldiersPerCohort, soldiersSpawnTime);
}

void CityData::ApplyDefendColony(int stars) const {
  std::vector<bool> second;
  std::vector<int> sizes;
  std::vector<UnitType> kinds;
  int strength = 0;
  // Stars outside the loaded entries, negative ones included, leave the lists empty and the
  // strength 0, yet the call below still hands over the city's walls, towers, catapults and
  // archers. The invasion's sally settings are not passed.
  if (stars >= 0 && stars < static_cast<int>(colony.size())) {
    const Rebels& r = colony[static_cast<size_t>(stars)];
    strength = r.strengthIndex;
    for (const Cohort& c : r.army) {
      second.push_back(c.secondLevel);
      sizes.push_back(c.soldiers);
      kinds.push_back(c.unit);
    }
  }
  EnemyPrefsController::SetConfigurationDefendColony(levelIndex, terrain, faction, wallLvl, wallSkin, stars, towerLvl,
                                                     towerAmmoBigLvl, towerAmmoSmallLvl, towerAmmo, catapultLvl,
                                                     catapultAmmoBigLvl, catapultAmmoSmallLvl, catapultAmmo,
                                                     areArchersSecondLevel, archersAmount, archersLvl, strength, second,
                                                     sizes, kinds);
}

}  // namespace castra
