// The developer object: one per world, over every scene, surviving scene loads.
#include <gtest/gtest.h>

#include "devtools/DeveloperTools.h"
#include "engine/Plugins.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class DeveloperToolsTest : public test::TestWorld {};

TEST_F(DeveloperToolsTest, OneObjectSurvivesSceneLoads) {
  world.scenes().Register("Empty", [] {});
  engine::Plugins::SetUpAll(world);
  DeveloperTools* tools = world.FindObjectOfType<DeveloperTools>(true);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(DeveloperTools::SetUp(world), tools);
  world.scenes().LoadScene("Empty");
  Step();
  EXPECT_EQ(world.FindObjectOfType<DeveloperTools>(true), tools);
}

}  // namespace
}  // namespace castra
