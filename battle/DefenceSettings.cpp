/*
 * Supplies the tuning values of towers, archers, catapults and showers, starting from the built-in
 * defaults and laying the data file's values over them. Get loads them once on first use and hands
 * out the same object afterwards; Load picks the file and FromFile does the reading. All values
 * are read first and only then checked for range, so a bad number is reported and replaced before
 * anyone sees it.
 */
#include "battle/DefenceSettings.h"

#include <memory>

#include "engine/Resources.h"
#include "engine/data/DataFile.h"

namespace castra {

namespace {

// An empty pointer means "not loaded yet", which is how Get knows when to load and how ClearCache
// asks for a new load.
std::unique_ptr<DefenceSettings>& Cache() {
  static std::unique_ptr<DefenceSettings> cache;
  return cache;
}

// Joins the prefix and the field name, so "tower/bigBolt" reads "tower/bigBolt/forceMove". The
// fallbacks are the values already in b, which lets the big and small bolts keep different
// defaults.
void ReadBolt(const engine::DataFile& f, const std::string& at, BoltSettings& b) {
  b.forceMove = f.Float(at + "/forceMove", b.forceMove);
  b.timeToDestroy = f.Float(at + "/timeToDestroy", b.timeToDestroy);
  b.timeToDestroyNotStucked = f.Float(at + "/timeToDestroyNotStucked", b.timeToDestroyNotStucked);
  b.stuckInSoldiers = f.Bool(at + "/stuckInSoldiers", b.stuckInSoldiers);
  b.length = f.Float(at + "/length", b.length, false);
}

// A count below 0 or a spread, height or time that is not positive is a broken value.
void Positive(const engine::DataFile& f, const std::string& field, float& v, float def) {
  // Written as a negated test so that NaN, for which every comparison is false, is replaced too.
  if (!(v > 0)) {
    f.Problem(field, "expected a positive number; using " + std::to_string(def));
    v = def;
  }
}

}  // namespace

DefenceSettings DefenceSettings::Load(const std::string& path) {
  // An absent file returns the defaults before any DataFile is opened; a file that exists but
  // cannot be read is handled in FromFile.
  if (!engine::Resources::Exists(path)) return {};
  return FromFile(engine::DataFile::Load(path));
}

DefenceSettings DefenceSettings::FromFile(const engine::DataFile& f) {
  DefenceSettings s;
  // An untouched set of defaults. By the time of the range checks s already holds the file's
  // values, so the number to fall back to has to come from here.
  const DefenceSettings d;
  if (!f.ok()) return s;
  s.towerFindTargetDistance = f.Float("tower/findTargetDistance", s.towerFindTargetDistance);
  ReadBolt(f, "tower/bigBolt", s.bigBolt);
  ReadBolt(f, "tower/smallBolt", s.smallBolt);
  s.archerRateOfFire = f.Float("archer/rateOfFire", s.archerRateOfFire);
  s.archerTimeArrowPerMeter = f.Float("archer/timeArrowPerMeter", s.archerTimeArrowPerMeter);
  s.archerPrecisionRadiusError = f.Float("archer/precisionRadiusError", s.archerPrecisionRadiusError);
  s.archerMaxRange = f.Float("archer/maxRange", s.archerMaxRange);
  s.arrowTimeToDestroy = f.Float("archer/arrowTimeToDestroy", s.arrowTimeToDestroy);
  s.catapultErrorRadius = f.Float("catapult/errorRadius", s.catapultErrorRadius);
  s.boulderTimeToDestroy = f.Float("catapult/boulderTimeToDestroy", s.boulderTimeToDestroy);
  s.boulderBlastRadiusBig = f.Float("catapult/blastRadiusBig", s.boulderBlastRadiusBig);
  s.boulderBlastRadiusSmall = f.Float("catapult/blastRadiusSmall", s.boulderBlastRadiusSmall);
  s.showerArrows = f.Int("arrowsShower/count", s.showerArrows);
  s.showerArrowsSpread = f.Float("arrowsShower/spread", s.showerArrowsSpread);
  s.showerArrowsHeight = f.Float("arrowsShower/height", s.showerArrowsHeight);
  s.showerArrowsTimeToDestroy = f.Float("arrowsShower/timeToDestroy", s.showerArrowsTimeToDestroy);
  s.showerArrowTimeToDestroy = f.Float("arrowsShower/arrowTimeToDestroy", s.showerArrowTimeToDestroy);
  s.showerBoulders = f.Int("bouldersShower/count", s.showerBoulders);
  s.showerBouldersSpread = f.Float("bouldersShower/spread", s.showerBouldersSpread);
  s.showerBouldersHeight = f.Float("bouldersShower/height", s.showerBouldersHeight);
  s.showerBouldersBackX = f.Float("bouldersShower/backX", s.showerBouldersBackX);
  s.showerBouldersTimeToDestroy = f.Float("bouldersShower/timeToDestroy", s.showerBouldersTimeToDestroy);
  s.showerBoulderBlastRadius = f.Float("bouldersShower/blastRadius", s.showerBoulderBlastRadius);
  s.effectLifetime = f.Float("effectLifetime", s.effectLifetime, false);

  // A findTargetDistance of 0 in the file is reported here and becomes 45 again.
  Positive(f, "tower/findTargetDistance", s.towerFindTargetDistance, d.towerFindTargetDistance);
  Positive(f, "archer/rateOfFire", s.archerRateOfFire, d.archerRateOfFire);
  Positive(f, "archer/timeArrowPerMeter", s.archerTimeArrowPerMeter, d.archerTimeArrowPerMeter);
  Positive(f, "archer/maxRange", s.archerMaxRange, d.archerMaxRange);
  Positive(f, "arrowsShower/height", s.showerArrowsHeight, d.showerArrowsHeight);
  Positive(f, "bouldersShower/height", s.showerBouldersHeight, d.showerBouldersHeight);
  // Zero is valid and means no scatter, so only negative values are replaced, and by 0 instead of
  // the default.
  if (s.archerPrecisionRadiusError < 0) {
    f.Problem("archer/precisionRadiusError", "expected 0 or more; using 0");
    s.archerPrecisionRadiusError = 0;
  }
  if (s.catapultErrorRadius < 0) {
    f.Problem("catapult/errorRadius", "expected 0 or more; using 0");
    s.catapultErrorRadius = 0;
  }
  // A count out of range returns to the default and is not cut to the limit: 500 becomes 24, not
  // 200. The limit bounds how many objects one shower creates.
  if (s.showerArrows < 0 || s.showerArrows > 200) {
    f.Problem("arrowsShower/count", "expected 0 to 200; using " + std::to_string(d.showerArrows));
    s.showerArrows = d.showerArrows;
  }
  if (s.showerBoulders < 0 || s.showerBoulders > 50) {
    f.Problem("bouldersShower/count", "expected 0 to 50; using " + std::to_string(d.showerBoulders));
    s.showerBoulders = d.showerBoulders;
  }
  return s;
}

// The reference stays valid until ClearCache, so callers should use it at once and not store it.
const DefenceSettings& DefenceSettings::Get() {
  auto& c = Cache();
  if (!c) c = std::make_unique<DefenceSettings>(Load());
  return *c;
}

// Destroys the object that earlier Get calls referred to. The next Get reads the file again, but
// objects already built keep the values they copied.
void DefenceSettings::ClearCache() { Cache().reset(); }

}  // namespace castra
