/*
 * Checks that city set-ups load from the map and from JSON, that unusable ones are refused and odd
 * values clamped, and that applying a city fills the shared enemy preferences. The first test goes
 * the whole way from map to preferences to a built field, counting logged errors to notice trouble
 * that does not stop a load. Preferences and resource folder are static state, so a city is
 * applied before its field is built.
 */
#include "battle/CityData.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "BattleFixture.h"
#include "battle/GateController.h"
#include "engine/Paths.h"
#include "map/WorldMapData.h"

namespace castra {
namespace {

class CityDataTest : public test::BattleFixture {};

TEST_F(CityDataTest, EveryCityOfTheMapLoadsCleanlyAndBuildsItsField) {
  const WorldMapData& map = WorldMapData::Get();
  for (int n = 1; n <= CityData::kCities; ++n) {
    // Counted anew for each city, so that errors logged by one are not blamed on the next.
    const size_t errors = log.Errors();
    auto city = map.CityDataOf(n);
    ASSERT_TRUE(city) << n;
    EXPECT_EQ(log.Errors(), errors) << "city " << n;
    EXPECT_EQ(city->faction, map.cities[static_cast<size_t>(n)].faction);
    EXPECT_EQ(city->levelIndex, n);
    EXPECT_EQ(city->colony.size(), 3u);
    for (auto& r : city->colony) EXPECT_EQ(r.army.size(), 18u);
  }
  auto city = map.CityDataOf(77);
  city->ApplyInvasion();
  EXPECT_EQ(EnemyPrefsController::LevelIndex, 77);
  // Cities count from 1 but the cost table from 0, so city 77 reads entry 76.
  EXPECT_EQ(EnemyPrefsController::CityCostIndex, ConfigPrefsController::colonyCostIndex_hardcoded[76]);
  EXPECT_EQ(EnemyPrefsController::FactionSelected, city->faction);
  EXPECT_EQ(EnemyPrefsController::PreSoldiersPreSpawn.size(), city->preSoldiers.size());
  MainController::worldScreen = WorldScreen::Attack;
  BuildHomeField();
  const size_t errors = log.Errors();
  builder()->SetInitialStructure(true);
  EXPECT_EQ(log.Errors(), errors);
  EXPECT_NE(builder()->gateController(), nullptr);
  EXPECT_EQ(builder()->cohortsEnemyArray.size(), city->preSoldiers.size());
}

TEST_F(CityDataTest, ColonyDefenceTakesTheRebelsOfItsStars) {
  auto city = WorldMapData::Get().CityDataOf(12);
  ASSERT_TRUE(city);
  EnemyPrefsController::SoldiersSpawnTime = 0.9f;  // an invasion's value stays
  // The argument indexes colony directly: 2 takes the third and last entry.
  city->ApplyDefendColony(2);
  EXPECT_EQ(EnemyPrefsController::CityDifficultyIndex, 2);
  EXPECT_EQ(EnemyPrefsController::AllSoldiersStrengthIndex, city->colony[2].strengthIndex);
  ASSERT_EQ(EnemyPrefsController::ArmySoldiers.size(), 18u);
  EXPECT_EQ(EnemyPrefsController::ArmySoldiers[12], UnitType::Siege);
  EXPECT_EQ(EnemyPrefsController::SoldiersSpawnTime, 0.9f);
  // 3 is one past the last entry. The army and strength applied for 2 must be cleared, not left
  // standing.
  city->ApplyDefendColony(3);
  EXPECT_TRUE(EnemyPrefsController::ArmySoldiers.empty());
  EXPECT_EQ(EnemyPrefsController::AllSoldiersStrengthIndex, 0);
}

TEST_F(CityDataTest, UnusableCitiesAreRefusedAndOddValuesClamped) {
  EXPECT_EQ(CityData::AssetPath(7), "Cities/City_007");
  EXPECT_EQ(CityData::AssetPath(123), "Cities/City_123");
  EXPECT_FALSE(CityData::Load(0, 5, Faction::Gallic));
  EXPECT_FALSE(CityData::Load(121, 5, Faction::Gallic));
  EXPECT_TRUE(log.Contains("MAP - there is no city 121; no battle starts"));
  EXPECT_FALSE(CityData::Load(4, 5, Faction::Roman));
  EXPECT_TRUE(log.Contains("MAP - city 4 has no enemy faction; no battle starts"));

  // The process id keeps test runs going on at the same time from deleting each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("castra-cities-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Cities");
  std::ofstream(dir / "Cities/City_002.json") << R"({"terrain": "Moon", "wallLvl": 20,
      "wallSkin": 9, "archersAmount": 40, "towerAmmo": ["Big", "Huge", "Small", "Big", "Big", "Big", "Big"],
      "preSoldiers": [{"unit": "Spear", "soldiers": 30, "secondLevel": false}],
      "colony": [{"strengthIndex": 5, "army": []}]})";
  const std::string saved = engine::Paths::ResourceFolder();
  engine::Paths::SetResourceFolder(dir.string());
  EXPECT_FALSE(CityData::Load(3, 3, Faction::Iberian));
  EXPECT_TRUE(log.Contains("MAP - city 3: its set-up Cities/City_003 cannot be read"));
  // The first argument becomes levelIndex, the second picks the file: city 9 is read from
  // City_002.
  auto city = CityData::Load(9, 2, Faction::Gallic);
  // Restored before the assert: a failed ASSERT leaves the test at once, and later tests would
  // then look in the temporary folder.
  engine::Paths::SetResourceFolder(saved);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->terrain, CityTerrain::Beach);
  EXPECT_EQ(city->wallSkin, 3);
  EXPECT_EQ(city->archersAmount, 20);
  // Seven entries were given and six are kept; the unknown "Huge" in second place turns into Big
  // instead of being dropped.
  EXPECT_EQ(city->towerAmmo.size(), 6u);
  EXPECT_EQ(city->towerAmmo[1], TowerAmmoType::Big);
  EXPECT_EQ(city->preSoldiers[0].soldiers, 8);
  EXPECT_EQ(city->colony[0].army.size(), 18u);
  EXPECT_EQ(city->levelIndex, 9);
  EXPECT_TRUE(log.Contains("data/Cities/City_002.json /wallSkin: 9 is outside 0..3"));
  EXPECT_TRUE(log.Contains("data/Cities/City_002.json /terrain"));
}

}  // namespace
}  // namespace castra
