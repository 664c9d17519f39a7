/*
 * Checks the command-line parser by handing it argument lists and reading back an optional result
 * and an error text. An accepted list gives a result whose fields carry the flags, while a
 * rejected one gives no result and must leave a message.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace castra {
namespace {

TEST(OptionsTest, ParsesTheHeadlessAndBattleFlags) {
  std::string err;
  auto o = ParseOptions({"--battle", "12", "--seed", "7", "--autoplay"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);  // a battle run is always headless
  EXPECT_EQ(*o->battleWave, 12);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_TRUE(o->autoplay);
  EXPECT_FALSE(o->veteran);
  o = ParseOptions({"--battle", "80", "--veteran"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->veteran);
  o = ParseOptions({"--headless", "--frames", "90"}, err);
  ASSERT_TRUE(o);
  EXPECT_EQ(*o->frames, 90);
  o = ParseOptions({"--frames", "60", "--size", "800x600", "--screenshot", "f.bmp"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->screenshot, "f.bmp");
}

TEST(OptionsTest, RejectsBadValues) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--frames"}, {"--frames", "x"}, {"--battle", "0"}, {"--seconds", "-1"}, {"--bogus"},
           {"--size", "800"}, {"--size", "10x10"}, {"--size", "800x-6"}, {"--screenshot"},
           // Durations that are no number, or too long to count in frames.
           {"--seconds", "nan"}, {"--seconds", "-nan"}, {"--seconds", "inf"}, {"--seconds", "-inf"},
           {"--seconds", "1e308"}, {"--seconds", "1e400"}, {"--seconds", "1000000001"}, {"--battle", "3", "--seconds", "nan"},
           {"--battle", "3", "--play-on", "inf"}}) {
    // Declared anew for each list, so a message left by an earlier rejection cannot satisfy the
    // check below.
    std::string err;
    EXPECT_FALSE(ParseOptions(args, err)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(err.empty());
  }
  std::string err;
  // The longest duration accepted: 1e9 passes while 1000000001 in the list above is refused, so
  // the limit itself is included.
  auto o = ParseOptions({"--seconds", "1e9"}, err);
  ASSERT_TRUE(o) << err;
  // Exact comparison works because 1e9 and 0.5 both have exact binary forms.
  EXPECT_EQ(*o->seconds, 1e9);
  o = ParseOptions({"--seconds", "0.5"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(*o->seconds, 0.5);
}

}  // namespace
}  // namespace castra
