/*
 * Reads the wall defences' settings twice, once from the shipped file and once from a text with
 * bad values, and compares the second result with a default-built DefenceSettings. The log that
 * TestWorld supplies shows which fields were complained about.
 */
#include "battle/DefenceSettings.h"

#include "engine/data/DataFile.h"
#include "support/TestWorld.h"

namespace castra::test {
namespace {

class DefenceSettingsTest : public TestWorld {};

TEST_F(DefenceSettingsTest, TheShippedFileIsReadWithoutAProblem) {
  const DefenceSettings s = DefenceSettings::Load();
  EXPECT_EQ(log.Errors(), 0u);
  EXPECT_GT(s.towerFindTargetDistance, 0);
  EXPECT_TRUE(s.bigBolt.stuckInSoldiers);
  EXPECT_FALSE(s.smallBolt.stuckInSoldiers);
}

// A broken value names the file and the field and keeps the built-in one.
TEST_F(DefenceSettingsTest, BadValuesNameTheirFieldAndFallBack) {
  const engine::DataFile f = engine::DataFile::FromText(
      R"({"tower": {"findTargetDistance": -3, "bigBolt": {"forceMove": "hard"}},
          "archer": {"rateOfFire": 0, "precisionRadiusError": -1},
          "arrowsShower": {"count": 5000}})",
      "data/Battlefield/Defences.json");
  const DefenceSettings s = DefenceSettings::FromFile(f);
  const DefenceSettings d;
  // The expected values come from a default-built object, not literals, so retuning a built-in
  // number leaves this test valid.
  EXPECT_EQ(s.towerFindTargetDistance, d.towerFindTargetDistance);
  EXPECT_EQ(s.bigBolt.forceMove, d.bigBolt.forceMove);
  EXPECT_EQ(s.archerRateOfFire, d.archerRateOfFire);
  // A radius error of -1 comes out as 0, and the loop below expects no message for it.
  EXPECT_EQ(s.archerPrecisionRadiusError, 0.0f);
  EXPECT_EQ(s.showerArrows, d.showerArrows);
  for (const char* field : {"/tower/findTargetDistance", "/tower/bigBolt/forceMove", "/archer/rateOfFire",
                            "/arrowsShower/count"})
    EXPECT_TRUE(log.Contains(std::string("data/Battlefield/Defences.json ") + field)) << field;
}

}  // namespace
}  // namespace castra::test
