/*
 * Moves whole saved games in and out as payload text. CloudSaveWrite produces the text for the
 * clipboard, the local slots and the base of the sample, and every load ends in CMD_LoadJSONSave,
 * which hands it to CloudSaveRead and quits the game once it is accepted. The slots live in the
 * engine's prefs, one key per slot number.
 */
#include "devtools/DebugSavegameCommand.h"

#include <algorithm>

#include "devtools/DevtoolsKeys.h"
#include "engine/Clipboard.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/data/Json.h"
#include "state/PrefsKeys.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
}  // namespace

DebugSavegameCommand::DebugSavegameCommand() {
  tabName = "Savegame";
  Command<std::string>("CMD_LoadJSONSave", [this](const std::string& v) { CMD_LoadJSONSave(v); });
  Command("CMD_CopySaveString", [this] { CMD_CopySaveString(); });
  Command("CMD_SetMapSave", [this] { CMD_SetMapSave(); });
  // Each lambda captures n by value, so a command keeps its own slot number after the loop has
  // moved on.
  for (int n = 1; n <= 3; ++n) Command("CMD_SaveLocalSaveSlot" + std::to_string(n), [this, n] { SaveLocalSlot(n); });
  for (int n = 1; n <= 3; ++n) Command("CMD_LoadLocalSaveSlot" + std::to_string(n), [this, n] { LoadLocalSlot(n); });
}

// Quit is reached only when the reader accepts the text, so an accepted load ends the session and
// a refused one leaves it running.
void DebugSavegameCommand::CMD_LoadJSONSave(const std::string& json) {
  if (!P::CloudSaveRead(json, true)) {
    Error("DEVTOOLS - the save text was refused; nothing changed");
    return;
  }
  engine::World::Current().Quit();
}

void DebugSavegameCommand::CMD_CopySaveString() {
  const std::string payload = P::CloudSaveWrite();
  engine::Clipboard::SetText(payload);
  Info("Save clipboarded: " + payload);
}

std::string DebugSavegameCommand::SampleMapSave() {
  // The payload of the live state with the sample written over it: the text keeps the
  // payload's current form, and nothing of the running game changes before it is read.
  auto live = engine::JsonValue::Parse(P::CloudSaveWrite());
  // If the live payload does not parse, the result holds only the values set below.
  engine::JsonValue o = engine::JsonValue::MakeObject();
  if (live)
    for (const auto& [name, value] : live->members())
      if (name.rfind("cardsEffect_", 0) != 0 && name.rfind("cardsGrade_", 0) != 0) o.Set(name, value);
  // The payload keeps its values as text, the tutorial steps as numbers.
  auto put = [&o](std::string_view name, int v) { o.Set(std::string(name), engine::JsonValue(std::to_string(v))); };
  // Writes prefix0 up to prefix(count - 1), asking value for the number at each index. The counts
  // mostly come from the live arrays, so the rows follow their sizes.
  auto row = [&put](const std::string& prefix, int count, auto value) {
    for (int i = 0; i < count; ++i) put(prefix + std::to_string(i), value(i));
  };
  namespace k = keys;
  put(k::kPlayerWave, 1344);
  put("playerLevel", 165);
  put(k::kPlayerExpPoints, 2);
  put(k::kPlayerMoney, 144307);
  put(k::kPlayerGems, 85);
  put(k::kPlayerVictories, 6);
  put(k::kPlayerVictoriesMap, 5);
  put("wallLvl", 174);
  put("archersLvl", 92);
  put("towerLvl", 93);
  put("towerSmallLvl", 100);
  put("towerBigLvl", 94);
  put("catapultLvl", 93);
  put("catapultSmallLvl", 90);
  put("catapultBigLvl", 82);
  put("bankLvl", 3);
  put(k::kRatedGame, 1);
  put(k::kVipUser, 0);
  o.Set(std::string(k::kSelectedLanguage), engine::JsonValue(std::string("es")));
  o.Set("playTime", engine::JsonValue(std::string("0")));
  put(k::kMajorVersion, 1);
  put(k::kMinorVersion, 3);
  put(k::kMicroVersion, 80);
  put("heroSelected_0", static_cast<int>(HeroeType::Arcani));
  put("heroSelected_1", static_cast<int>(HeroeType::BarbarianCommander));
  const int heroes[] = {0, 41, 85, 85, 0, 0, 0};
  row("heroLvl_", static_cast<int>(P::heroeLvl.size()), [&heroes](int i) { return heroes[i]; });
  row("towerAmmo_", static_cast<int>(P::TowerAmmo.size()), [](int) { return 1; });
  row("catapultAmmo_", static_cast<int>(P::CatapultAmmo.size()), [](int) { return 1; });
  // Every tier at 3 but the last of each tree.
  auto tree = [&row](const char* prefix, int count, int last) {
    row(prefix, count, [count, last](int i) { return i == count - 1 ? last : 3; });
  };
  tree("techSpear_", static_cast<int>(P::UnitsTechSpear.size()), 1);
  tree("techMelee_", static_cast<int>(P::UnitsTechMelee.size()), 1);
  tree("techRanged_", static_cast<int>(P::UnitsTechRanged.size()), 1);
  tree("techMounted_", static_cast<int>(P::UnitsTechMounted.size()), 0);
  tree("techSiege_", static_cast<int>(P::UnitsTechSiege.size()), 0);
  // Mercenaries 1 to 7 are set to 1; index 0 and those from 8 up stay at 0.
  row("techMerc_", P::kMercenaryCount, [](int i) { return i >= 1 && i <= 7 ? 1 : 0; });
  row("genBase_", 8, [](int) { return 25; });
  row("genArmy_", 8, [](int) { return 25; });
  row("genPower_", 3, [](int) { return 10; });
  // Set directly instead of through put, which would turn the number into text.
  for (int i = 0; i < P::kTutorialStepCount; ++i) o.Set(IndexedKey(k::kTutorialStepPrefix, i), engine::JsonValue(1));
  put("tutorialArmy", 1);
  put("tutorialElephant", 1);
  row("tutorialMercenary_", P::kMercenaryCount, [](int i) { return i == 8 ? 0 : 1; });
  // Cities 0 to 113 are conquered and later ones are not. The level and star rows below run over
  // all cities, conquered or not.
  row("cityConquered_", P::kCityCount, [](int i) { return i < 114 ? 1 : 0; });
  row("cityLvl_", P::kCityCount, [](int i) { return i % 2 == 0 ? 4 : 0; });
  // Stars cycle through 0, 1, 2, 3 by index, so every defence rating appears on the map.
  row("cityStars_", P::kCityCount, [](int i) { return i % 4; });
  put(k::kPlayerCards, 22);
  // Must match the 22 cards declared above. The live card rows were left out of the copy because a
  // player with 30 cards would otherwise leave entries 22 to 29 behind. Effects run from 1 to 10
  // and start over: card 9 has 10, card 10 has 1 and card 21 has 2.
  row("cardsEffect_", 22, [](int i) { return 1 + i % 10; });
  row("cardsGrade_", 22, [](int i) { return static_cast<int>(i == 0 ? CardGrade::Silver : CardGrade::Bronze); });
  put(k::kCurrentChallengeWave, 1344);
  put(k::kChallengeActive, 1);
  put(k::kChallengeTutorialDone, 0);
  return o.Dump();
}

void DebugSavegameCommand::CMD_SetMapSave() { CMD_LoadJSONSave(SampleMapSave()); }

void DebugSavegameCommand::SaveLocalSlot(int n) { engine::Prefs::SetString(devkeys::SaveSlot(n), P::CloudSaveWrite()); }

// An empty default stands for a missing slot, so a slot holding empty text is reported as not
// found too.
void DebugSavegameCommand::LoadLocalSlot(int n) {
  const std::string payload = engine::Prefs::GetString(devkeys::SaveSlot(n), "");
  if (payload.empty()) {
    Info("Local save index " + std::to_string(n) + " not found");
    return;
  }
  CMD_LoadJSONSave(payload);
}

}  // namespace castra
