// The generated world map holds together, and a bad map file falls back link by link.
#include "map/WorldMapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class WorldMapDataTest : public test::TestWorld {};

TEST_F(WorldMapDataTest, TheGeneratedMapIsInBoundsConnectedSymmetricAndEveryStrengthHasItsSetUp) {
  const WorldMapData map = WorldMapData::Load("Map/WorldMap");
  EXPECT_EQ(log.Errors(), 0u);
  ASSERT_EQ(map.cities.size(), static_cast<size_t>(WorldMapData::kCityCount));
  const auto& capital = map.cities[0];
  EXPECT_EQ(capital.faction, Faction::Roman);
  std::vector<bool> reached(map.cities.size());
  std::vector<int> todo{0};
  reached[0] = true;
  while (!todo.empty()) {
    const int at = todo.back();
    todo.pop_back();
    // Neighbours are used as indices without a check here, because loading drops links to cities
    // that do not exist.
    for (int to : map.cities[static_cast<size_t>(at)].neighbours) {
      if (reached[static_cast<size_t>(to)]) continue;
      reached[static_cast<size_t>(to)] = true;
      todo.push_back(to);
    }
  }
  for (size_t i = 0; i < map.cities.size(); ++i) {
    const auto& c = map.cities[i];
    EXPECT_TRUE(reached[i]) << "city " << i << " cannot be reached from the capital";
    EXPECT_LE(std::abs(c.x), WorldMapData::kHalfWidth);
    EXPECT_LE(std::abs(c.y), WorldMapData::kHalfHeight);
    EXPECT_GE(c.neighbours.size(), 2u) << i;
    EXPECT_LE(c.neighbours.size(), 5u) << i;
    for (int to : c.neighbours) {
      // Every link must be listed from the other end too. Together with the walk above this means
      // that each city can also get back to the capital.
      const auto& back = map.cities[static_cast<size_t>(to)].neighbours;
      EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(i)), back.end()) << i << " -> " << to;
    }
    // The capital is the one Roman city and has no garrison to look up, so the remaining checks
    // skip it.
    if (i == 0) continue;
    EXPECT_NE(c.faction, Faction::Roman) << i;
    EXPECT_GE(c.strength, 1);
    // The strength selects the asset with the city's set-up, so a strength without a file would
    // leave that city without one.
    EXPECT_TRUE(engine::Resources::Exists(CityData::AssetPath(c.strength))) << CityData::AssetPath(c.strength);
  }
  // Strength grows with the distance from the capital.
  auto far = [&](size_t i) { return std::hypot(map.cities[i].x - capital.x, map.cities[i].y - capital.y); };
  // Compares each pair of cities other than the capital. Equal strengths are allowed at different
  // distances, and pairs at the same distance are not compared.
  for (size_t a = 1; a < map.cities.size(); ++a)
    for (size_t b = 1; b < map.cities.size(); ++b)
      if (far(a) < far(b)) {
        EXPECT_LE(map.cities[a].strength, map.cities[b].strength) << a << " " << b;
      }
}

TEST_F(WorldMapDataTest, ABadMapDropsBadLinksMakesOneWayLinksTwoWayAndAMissingOneLeavesTheCapital) {
  // The process id keeps test runs in parallel out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("castra-map-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Map");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(dir / "Map/Small.json") << R"({"cities": [
      {"x": 0, "y": 0, "faction": "Roman", "strength": 0, "neighbours": [1]},
      {"x": 99, "y": 1, "faction": "Gallic", "strength": 4, "neighbours": [7, 1]},
      {"x": 2, "y": 2, "faction": "Martian", "strength": 5, "neighbours": [0]}]})";
  const std::string saved = engine::Paths::ResourceFolder();
  engine::Paths::SetResourceFolder(dir.string());
  const WorldMapData small = WorldMapData::Load("Map/Small");
  const WorldMapData none = WorldMapData::Load("Map/None");
  // The resource folder is global, so it is put back before the first assertion that could leave
  // the test early.
  engine::Paths::SetResourceFolder(saved);
  std::filesystem::remove_all(dir);

  ASSERT_EQ(small.cities.size(), 3u);
  // City 0 lists only 1, but city 2 links to 0, so 2 is added here.
  EXPECT_EQ(small.cities[0].neighbours, (std::vector<int>{1, 2}));
  // Both links of city 1 are dropped, 7 because there is no such city and 1 because it is the city
  // itself. What remains is the way back from city 0.
  EXPECT_EQ(small.cities[1].neighbours, (std::vector<int>{0}));
  // A position outside the map is pulled to its edge: 99 becomes the half width.
  EXPECT_FLOAT_EQ(small.cities[1].x, WorldMapData::kHalfWidth);
  // An unknown faction name is logged and replaced by a default instead of rejecting the city.
  EXPECT_EQ(small.cities[2].faction, Faction::Italian);
  EXPECT_TRUE(log.Contains("Small.json /cities/1/neighbours/0: no such other city"));
  EXPECT_TRUE(log.Contains("Small.json /cities/2/faction"));
  EXPECT_EQ(none.cities.size(), 1u);
  EXPECT_FALSE(small.CityDataOf(5));
}

}  // namespace
}  // namespace castra
