/*
 * Changes the conquest, level and star arrays held by PlayerPrefsController and saves them after
 * each change. The public commands are thin wrappers: single-city ones go through SetConquered,
 * ranges through SetConqueredTo or SetStarsTo, and the "all" forms pass the city count as the
 * range's end. The icon commands work differently, acting on the map controller of the running
 * scene and leaving the arrays alone.
 */
#include "devtools/DebugMapCommand.h"

#include <algorithm>

#include "framework/LanternInjector.h"
#include "map/CityIcon.h"
#include "map/MapController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
constexpr int kCities = P::kCityCount;
}  // namespace

DebugMapCommand::DebugMapCommand() {
  tabName = "Map";
  Command<int>("CMD_ConquerCity", [this](int v) { CMD_ConquerCity(v); });
  Command<int>("CMD_ConquerCitiesTo", [this](int v) { CMD_ConquerCitiesTo(v); });
  Command("CMD_ConquerAllCities", [this] { CMD_ConquerAllCities(); });
  Command<int>("CMD_ReleaseCity", [this](int v) { CMD_ReleaseCity(v); });
  Command<int>("CMD_ReleaseCitiesTo", [this](int v) { CMD_ReleaseCitiesTo(v); });
  Command("CMD_ReleaseAllCities", [this] { CMD_ReleaseAllCities(); });
  Command("CMD_MaxAllCities", [this] { CMD_MaxAllCities(); });
  Command<int>("CMD_DefendCitiesTo", [this](int v) { CMD_DefendCitiesTo(v); });
  Command("CMD_DefendAllCities", [this] { CMD_DefendAllCities(); });
  Command<int>("CMD_RemoveDefenceTo", [this](int v) { CMD_RemoveDefenceTo(v); });
  Command("CMD_RemoveAllDefences", [this] { CMD_RemoveAllDefences(); });
  Command("CMD_ShowAllAttackIcons", [this] { CMD_ShowAllAttackIcons(); });
  Command<int>("CMD_ShowAllDefenceIcons", [this](int v) { CMD_ShowAllDefenceIcons(v); });
}

// Refuses an index outside 0 to kCities - 1 with an error and saves nothing, while the range
// helpers clamp theirs. The command name is passed in only for that message.
void DebugMapCommand::SetConquered(int cityIndex, bool conquered, const char* command) {
  if (cityIndex < 0 || cityIndex >= kCities) {
    Error(std::string("DEVTOOLS - ") + command + ": city " + std::to_string(cityIndex) + " is not one of the " +
          std::to_string(kCities) + " cities");
    return;
  }
  P::CitiesConquered[static_cast<size_t>(cityIndex)] = conquered;
  P::SaveCitiesConquered();
}

// The end is exclusive and the home city is skipped: 5 changes cities 1 to 4, and kCities changes
// every city but 0. An input of 1 or less changes none, though the save still runs.
void DebugMapCommand::SetConqueredTo(int cityIndex, bool conquered) {
  const int n = std::clamp(cityIndex, 1, kCities);
  for (int i = 1; i < n; ++i) P::CitiesConquered[static_cast<size_t>(i)] = conquered;
  P::SaveCitiesConquered();
}

// Unlike SetConqueredTo this starts at city 0, so 5 sets the stars of cities 0 to 4. The lower
// clamp is 0, which makes zero or a negative input an empty range.
void DebugMapCommand::SetStarsTo(int cityIndex, int stars) {
  const int n = std::clamp(cityIndex, 0, kCities);
  for (int i = 0; i < n; ++i) P::CitiesStars[static_cast<size_t>(i)] = stars;
  P::SaveCitiesConquered();
}

void DebugMapCommand::CMD_ConquerCity(int cityIndex) { SetConquered(cityIndex, true, "CMD_ConquerCity"); }
void DebugMapCommand::CMD_ConquerCitiesTo(int cityIndex) { SetConqueredTo(cityIndex, true); }
void DebugMapCommand::CMD_ConquerAllCities() { CMD_ConquerCitiesTo(kCities); }
void DebugMapCommand::CMD_ReleaseCity(int cityIndex) { SetConquered(cityIndex, false, "CMD_ReleaseCity"); }
void DebugMapCommand::CMD_ReleaseCitiesTo(int cityIndex) { SetConqueredTo(cityIndex, false); }
void DebugMapCommand::CMD_ReleaseAllCities() { CMD_ReleaseCitiesTo(kCities); }

void DebugMapCommand::CMD_MaxAllCities() {
  CMD_ConquerCitiesTo(kCities);
  P::CitiesLevel.fill(4);
  // The first save, inside CMD_ConquerCitiesTo, ran before the levels were filled, so a second one
  // has to follow them.
  P::SaveCitiesConquered();
}

void DebugMapCommand::CMD_DefendCitiesTo(int cityIndex) { SetStarsTo(cityIndex, 3); }
void DebugMapCommand::CMD_DefendAllCities() { CMD_DefendCitiesTo(kCities); }
void DebugMapCommand::CMD_RemoveDefenceTo(int cityIndex) { SetStarsTo(cityIndex, 0); }
void DebugMapCommand::CMD_RemoveAllDefences() { CMD_RemoveDefenceTo(kCities); }

// Needs a MapController that the injector can find, and reports an error otherwise. Each icon
// handle is checked before use, so a destroyed icon is skipped.
void DebugMapCommand::ShowIcons(int mode, const char* command) {
  auto* map = LanternInjector::the().InjectInstance<MapController>();
  if (!map) {
    Error(std::string("DEVTOOLS - ") + command + ": no map here (open the map first)");
    return;
  }
  for (auto& icon : map->citiesArray)
    if (CityIcon* c = icon.get()) c->SetStatus(true, static_cast<MapMode>(mode));
}

void DebugMapCommand::CMD_ShowAllAttackIcons() { ShowIcons(static_cast<int>(MapMode::Invasion), "CMD_ShowAllAttackIcons"); }
// The level has no effect: every icon shows in the defence mode.
void DebugMapCommand::CMD_ShowAllDefenceIcons(int) {
  ShowIcons(static_cast<int>(MapMode::DefendColony), "CMD_ShowAllDefenceIcons");
}

}  // namespace castra
