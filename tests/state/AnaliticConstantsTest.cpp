/*
 * Checks the text labels that stand for amounts and screens, with most amounts lying on a range's
 * bound or just past it. The three range functions are run on the same amounts because they split
 * them differently.
 */
#include "state/AnaliticConstants.h"

#include <gtest/gtest.h>

namespace castra {
namespace {

TEST(AnaliticConstants, RangeLabelsAtTheirBounds) {
  struct Case {
    float value;
    const char* soft;
    const char* hard;
    const char* small;
  };
  // A bound mostly belongs to the lower range: 500 is "250-500" and 501 is ">500". The low ends
  // differ, as 50 is already "50-5000" for soft and 5 is "5-10" for hard. The small range writes
  // values up to 50 as they are and turns -3 into "0".
  const Case cases[] = {
      {0, "< 50", "< 5", "0"},
      {4, "< 50", "< 5", "4"},
      {5, "< 50", "5-10", "5"},
      {10, "< 50", "5-10", "10"},
      {12.5f, "< 50", "10-25", "12.5"},
      {50, "50-5000", "25-50", "50"},
      {100, "50-5000", "50-100", "50-100"},
      {250, "50-5000", "100-250", "100-250"},
      {500, "50-5000", "250-500", "250-1000"},
      {501, "50-5000", ">500", "250-1000"},
      {5000, "50-5000", ">500", "1000-5000"},
      {5000.5f, "5000-25000", ">500", ">5000"},
      {25000, "5000-25000", ">500", ">5000"},
      {50000, "25000-50000", ">500", ">5000"},
      {100000, "50000-100000", ">500", ">5000"},
      {250000, "100000-250000", ">500", ">5000"},
      {500000, "250000-500000", ">500", ">5000"},
      {500001, ">500000", ">500", ">5000"},
      {-3, "< 50", "< 5", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(AnaliticConstants::GetRangeSoft(c.value), c.soft);
    EXPECT_EQ(AnaliticConstants::GetRangeHard(c.value), c.hard);
    EXPECT_EQ(AnaliticConstants::GetSmallRange(c.value), c.small);
  }
}

TEST(AnaliticConstants, ScreenNames) {
  const char* expected[] = {"Unknown", "Main Screen", "Main Screen", "Invation", "Invation",
                            "Rebellion", "Rebellion", "Unknown"};
  // Runs one past each end. Screen -1 reads expected[0], hence the + 1.
  for (int screen = -1; screen <= 6; ++screen)
    EXPECT_EQ(AnaliticConstants::GetScreenName(screen), expected[screen + 1]) << screen;
}

}  // namespace
}  // namespace castra
