/*
 * Turns the data file of one wave into a ChallengeWaveConfig. Load and FromText differ only in
 * where the text comes from; both end in Read, which repairs a bad duration but gives up the whole
 * wave when the enemies array is missing. The three enemy lists grow in step, so one index means
 * the same enemy in all of them.
 */
#include "tavern/ChallengeWaveConfig.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/DataFile.h"

namespace castra {

namespace {

std::optional<ChallengeWaveConfig> Read(const engine::DataFile& f) {
  if (!f.ok()) return std::nullopt;
  ChallengeWaveConfig w;
  w.duration = f.Float("duration", 60);
  // Written as a negated comparison so that a NaN is replaced too, not only zero and negative
  // values.
  if (!(w.duration > 0)) {
    f.Problem("duration", "expected a positive number of seconds; using 60");
    w.duration = 60;
  }
  const int faction = f.Enum("faction", {"Roman", "Italian", "Gallic", "Iberian", "Carthaginian"}, 1);
  w.faction = static_cast<Faction>(faction);
  w.dificulty = f.Float("dificulty", 1);
  const engine::JsonValue* enemies = f.Find("enemies");
  if (!enemies || !enemies->IsArray()) {
    f.Problem("enemies", "expected an array of enemies; the wave has none");
    return std::nullopt;
  }
  for (size_t i = 0; i < enemies->size(); ++i) {
    // Entries are addressed by path: the level of the third enemy is read from "enemies/2/level".
    const std::string at = "enemies/" + std::to_string(i);
    w.positions.push_back(f.Float(at + "/position", 0));
    // The names stand in the order of the enum's values, because the result is cast straight to
    // it.
    w.enemyLevel.push_back(static_cast<ChallengeEnemyLevel>(f.Enum(at + "/level", {"Basic", "Advanced"}, 0)));
    w.enemyType.push_back(
        static_cast<ChallengeEnemyType>(f.Enum(at + "/type", {"Soldier", "SoldierShield", "Mounted", "Siege"}, 0)));
  }
  return w;
}

}  // namespace

std::optional<ChallengeWaveConfig> ChallengeWaveConfig::Load(int index) {
  const std::string path = WAVE_CONFIGURATION_PREFIX + std::to_string(index);
  if (!engine::Resources::Exists(path)) {
    engine::Log::Error("CHALLENGE - no wave configuration " + path + "; nothing will spawn");
    return std::nullopt;
  }
  return Read(engine::DataFile::Load(path));
}

std::optional<ChallengeWaveConfig> ChallengeWaveConfig::FromText(const std::string& text, const std::string& name) {
  return Read(engine::DataFile::FromText(text, name));
}

}  // namespace castra
