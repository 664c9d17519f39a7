/*
 * Turns the map's data file into a list of cities, clamping the values it reads, and then makes
 * the neighbour links symmetric and sorted. The first Get builds the list, and later calls share
 * that same object. A city's place in the list is its identity: links name cities by it, and
 * CityDataOf passes it with the city's strength and faction to load a battle set-up.
 */
#include "map/WorldMapData.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/data/DataFile.h"

namespace castra {

namespace {
// The enumeration's own names, in its order.
const std::vector<std::string> kFactions = [] {
  std::vector<std::string> names;
  for (int f = static_cast<int>(Faction::Roman); f <= static_cast<int>(Faction::Carthaginian); ++f)
    names.emplace_back(FactionName(static_cast<Faction>(f)));
  return names;
}();
}

const WorldMapData& WorldMapData::Get() {
  static const WorldMapData map = Load("Map/WorldMap");
  return map;
}

WorldMapData WorldMapData::Load(const std::string& path) {
  WorldMapData m;
  engine::DataFile f = engine::DataFile::Load(path);
  const engine::JsonValue* list = f.ok() ? f.Find("cities") : nullptr;
  if (!list || !list->IsArray() || list->size() == 0) {
    if (f.ok()) f.Problem("cities", "expected the list of cities; the map has only the capital");
    // One default city keeps index 0 valid for callers: Roman, strength 0, at the centre, without
    // links.
    m.cities.resize(1);
    return m;
  }
  const int n = static_cast<int>(list->size());
  for (int i = 0; i < n; ++i) {
    const std::string at = "cities/" + std::to_string(i);
    City c;
    c.x = std::clamp(f.Float(at + "/x", 0), -kHalfWidth, kHalfWidth);
    c.y = std::clamp(f.Float(at + "/y", 0), -kHalfHeight, kHalfHeight);
    // The result is cast straight to Faction, so positions in kFactions must equal the
    // enumeration's values.
    c.faction = static_cast<Faction>(f.Enum(at + "/faction", kFactions, i == 0 ? 0 : 1));
    c.strength = std::max(0, f.Int(at + "/strength", 1));
    if (const engine::JsonValue* links = f.Find(at + "/neighbours"); links && links->IsArray()) {
      for (size_t k = 0; k < links->size(); ++k) {
        const int to = f.Int(at + "/neighbours/" + std::to_string(k), -1);
        if (to < 0 || to >= n || to == i)
          f.Problem(at + "/neighbours/" + std::to_string(k), "no such other city; link dropped");
        else
          c.neighbours.push_back(to);
      }
    }
    m.cities.push_back(std::move(c));
  }
  // Links go both ways: a city that sees a neighbour is seen by it.
  for (int i = 0; i < n; ++i)
    for (int to : m.cities[static_cast<size_t>(i)].neighbours) {
      // Since a link to the city itself was dropped above, this push grows another city's vector
      // and cannot invalidate the one being walked. If 3 lists 7 but 7 does not list 3, then 7
      // gains 3.
      auto& back = m.cities[static_cast<size_t>(to)].neighbours;
      if (std::find(back.begin(), back.end(), i) == back.end()) back.push_back(i);
    }
  for (City& c : m.cities) std::sort(c.neighbours.begin(), c.neighbours.end());
  if (n != kCityCount)
    f.Problem("cities", std::to_string(n) + " cities where the map has " + std::to_string(kCityCount));
  return m;
}

std::optional<CityData> WorldMapData::CityDataOf(int index) const {
  // The capital, index 0, is refused too, so with the one-city fallback map no index starts a
  // battle.
  if (index < 1 || index >= static_cast<int>(cities.size())) {
    engine::Log::Error("MAP - there is no city " + std::to_string(index) + "; no battle starts");
    return std::nullopt;
  }
  const City& c = cities[static_cast<size_t>(index)];
  return CityData::Load(index, c.strength, c.faction);
}

}  // namespace castra
