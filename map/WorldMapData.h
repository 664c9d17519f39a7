#pragma once
// The world map's 121 cities as data ("Map/WorldMap"): where each stands, its faction,
// its strength and its neighbours. City 0 is the Roman capital. The map scene places its
// city icons from it, and the headless runners find a city's set-up through it.
// A bad file names its field and falls back: a city with a bad neighbour loses that link,
// one-way links are made two-way, and a missing file leaves only the capital.
#include <optional>
#include <string>
#include <vector>

#include "battle/CityData.h"
#include "state/PlayerPrefsTypes.h"

namespace castra {

class WorldMapData {
 public:
  struct City {
    float x = 0, y = 0;
    Faction faction = Faction::Roman;
    int strength = 0;
    std::vector<int> neighbours;
  };

  static constexpr int kCityCount = 121;
  // The map's bounds: the camera keeps its view inside them.
  static constexpr float kHalfWidth = 19.4f;
  static constexpr float kHalfHeight = 10.5f;

  std::vector<City> cities;

  // The game's map, read once.
  static const WorldMapData& Get();
  static WorldMapData Load(const std::string& resourcePath);

  // The set-up of city `index` (1..120) as its strength's asset gives it; nullopt, with a
  // log line, when the city cannot be fought.
  std::optional<CityData> CityDataOf(int index) const;
};

}  // namespace castra
