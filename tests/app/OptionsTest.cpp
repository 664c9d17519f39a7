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
}

TEST(OptionsTest, RejectsBadValues) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--frames"}, {"--frames", "x"}, {"--battle", "0"}, {"--seconds", "-1"}, {"--bogus"}}) {
    std::string err;
    EXPECT_FALSE(ParseOptions(args, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace castra
