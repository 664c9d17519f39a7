// The wall-purchase stress test on the main scene: each repetition pays the current wall
// level's price, picks a level and redraws as the wall button does; outside the main
// scene it stops with an error.
#include <gtest/gtest.h>

#include "devtools/DebugGeneralCommand.h"
#include "game/FlowFixture.h"
#include "state/BalancePrefsController.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class DebugGeneralCommandTest : public test::FlowTest {};

TEST_F(DebugGeneralCommandTest, ForceGcRepeatsTheWallPurchaseWithRandomLevels) {
  DebugGeneralCommand general;
  general.CMD_ForceGC(2);
  EXPECT_GT(log.Errors(), 0u) << "no main scene: stops at once";

  LoadMainScene();
  int upgrades = 0;
  LanternEventHandler::onUpgradeWall.AddCallback([&] { ++upgrades; });
  P::playerMoneyDirect(0);
  P::WallLvl = 4;
  float expected = -static_cast<float>(BalancePrefsController::price_Walls[4]);
  general.CMD_ForceGC(1);
  EXPECT_FLOAT_EQ(P::playerMoney(), expected) << "money may go below zero";
  EXPECT_EQ(upgrades, 1);
  for (int i = 0; i < 5; ++i) {
    expected -= static_cast<float>(BalancePrefsController::price_Walls[static_cast<size_t>(P::WallLvl)]);
    general.CMD_ForceGC(1);
    EXPECT_GE(P::WallLvl, 0);
    EXPECT_LT(P::WallLvl, 174);
  }
  EXPECT_FLOAT_EQ(P::playerMoney(), expected);
  EXPECT_EQ(upgrades, 6);
  EXPECT_EQ(StoredInt(keys::kWallLvl), P::WallLvl);
  general.CMD_ForceGC(0);
  general.CMD_ForceGC(-4);
  EXPECT_EQ(upgrades, 6);
  LanternEventHandler::onUpgradeWall.RemoveAllCallbacks();
}

}  // namespace
}  // namespace castra
