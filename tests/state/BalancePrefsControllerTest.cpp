// The price and experience tables against the worked examples, band boundaries included.
#include <gtest/gtest.h>

#include "state/BalancePrefsController.h"

namespace castra {
namespace {

using B = BalancePrefsController;

// The tables are static and shared by all tests, so they are built anew before each one.
class Tables : public ::testing::Test {
 protected:
  void SetUp() override { B::Initialize(); }
};

TEST_F(Tables, LengthsFollowTheBandCounts) {
  // The five soldier kinds add up to the combined table: 30 + 21 + 15 + 12 + 12 = 90.
  const std::vector<std::pair<const std::vector<int>*, size_t>> rows = {
      {&B::price_Walls, 174},          {&B::price_Archers, 100},          {&B::price_Towers, 99},
      {&B::price_Catapults, 99},       {&B::price_TowerAmmoBig, 99},      {&B::price_TowerAmmoSmall, 99},
      {&B::price_CatapultAmmoBig, 99}, {&B::price_CatapultAmmoSmall, 99}, {&B::price_Soldiers, 90},
      {&B::price_Soldiers_Melee, 30},  {&B::price_Soldiers_Spear, 21},    {&B::price_Soldiers_Ranged, 15},
      {&B::price_Soldiers_Mounted, 12}, {&B::price_Soldiers_Siege, 12},   {&B::player_Exp_Levels, 165}};
  for (auto [table, size] : rows) EXPECT_EQ(table->size(), size);
}

TEST_F(Tables, WorkedPrices) {
  struct Row {
    const char* table;
    const std::vector<int>* prices;
    size_t index;
    int expected;
  };
  // Indexes count from 0, so walls 42 is the 43rd price and 173 the last of 174. Towers rise by
  // about 44, but the fifth is 221 and not 5 x 44 = 220, so the prices cannot be had by adding a
  // whole 44 each time. The first three sword prices are 367 times 1, 2 and 3.
  const std::vector<Row> rows = {
      {"walls", &B::price_Walls, 0, 15},         {"walls", &B::price_Walls, 1, 98},
      {"walls", &B::price_Walls, 2, 147},        {"walls", &B::price_Walls, 3, 196},
      {"walls", &B::price_Walls, 4, 245},        {"walls: last Italian", &B::price_Walls, 42, 2110},
      {"walls: first Gallic", &B::price_Walls, 43, 2603}, {"walls: last", &B::price_Walls, 173, 312618},
      {"archers", &B::price_Archers, 0, 15},
      {"towers", &B::price_Towers, 0, 44},       {"towers", &B::price_Towers, 1, 88},
      {"towers", &B::price_Towers, 2, 132},      {"towers", &B::price_Towers, 3, 176},
      {"towers", &B::price_Towers, 4, 221},
      {"sword", &B::price_Soldiers_Melee, 0, 367},     {"sword", &B::price_Soldiers_Melee, 1, 734},
      {"sword", &B::price_Soldiers_Melee, 2, 1101},    {"spear", &B::price_Soldiers_Spear, 0, 1468},
      {"spear", &B::price_Soldiers_Spear, 1, 1835},    {"spear", &B::price_Soldiers_Spear, 2, 2569},
      {"archer", &B::price_Soldiers_Ranged, 0, 4772},  {"archer", &B::price_Soldiers_Ranged, 1, 5506},
      {"archer", &B::price_Soldiers_Ranged, 2, 5873},  {"mounted", &B::price_Soldiers_Mounted, 0, 30315},
      {"mounted", &B::price_Soldiers_Mounted, 1, 37728}, {"mounted", &B::price_Soldiers_Mounted, 2, 41435},
      {"siege", &B::price_Soldiers_Siege, 0, 59968},   {"siege", &B::price_Soldiers_Siege, 1, 67381},
      {"siege", &B::price_Soldiers_Siege, 2, 71088},
  };
  for (const Row& r : rows) {
    // Stops before the read below, since an index past the end of a vector is undefined behaviour.
    ASSERT_LT(r.index, r.prices->size()) << r.table;
    EXPECT_EQ((*r.prices)[r.index], r.expected) << r.table << "[" << r.index << "]";
  }
}

TEST_F(Tables, EachBandRisesFromTheLastPriceOfTheOneBefore) {
  // Inside every table prices never fall; the first price of a band is above the last of
  // the band before (walls 43/44, towers 24/25).
  for (const auto* t : {&B::price_Walls, &B::price_Archers, &B::price_Towers, &B::price_Soldiers})
    for (size_t i = 1; i < t->size(); ++i) EXPECT_GE((*t)[i], (*t)[i - 1]) << i;
  // The loop lets equal neighbours pass, so the step between bands is checked strictly here.
  // Indexes 23 and 24 are the 24th and 25th prices.
  EXPECT_GT(B::price_Towers[24], B::price_Towers[23]);
}

// Each level adds 85 in the values checked, starting from 0: the last of the 165 entries is 164 x
// 85 = 13940.
TEST_F(Tables, ExperienceStep) {
  EXPECT_EQ(B::player_Exp_Levels[0], 0);
  EXPECT_EQ(B::player_Exp_Levels[1], 85);
  EXPECT_EQ(B::player_Exp_Levels[2], 170);
  EXPECT_EQ(B::player_Exp_Levels[164], 13940);
}

// The tables are copied before the second Initialize. If it appended to the old contents instead
// of replacing them, the lengths would double and the comparisons fail.
TEST_F(Tables, RebuildingGivesTheSameTables) {
  const auto walls = B::price_Walls;
  const auto soldiers = B::price_Soldiers;
  const auto spear = B::price_Soldiers_Spear;
  const auto exp = B::player_Exp_Levels;
  B::Initialize();
  EXPECT_EQ(B::price_Walls, walls);
  EXPECT_EQ(B::price_Soldiers, soldiers);
  EXPECT_EQ(B::price_Soldiers_Spear, spear);
  EXPECT_EQ(B::player_Exp_Levels, exp);
}

}  // namespace
}  // namespace castra
