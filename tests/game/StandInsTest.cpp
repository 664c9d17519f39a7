// The frame step of the running game: play time counts once the state is loaded, in
// unscaled time, paused or not, and a checkpoint skipped inside a frame is paid later.
#include "game/StandIns.h"

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class StandInsTest : public test::TestWorld {
 protected:
  StandInsTest() { HeadlessBattle::ResetProcessState(); }
  ~StandInsTest() override {
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
  }
};

TEST_F(StandInsTest, PlayTimeCountsUnscaledFromTheFirstLoadPausedOrNot) {
  engine::Prefs::SetFloat(keys::kPlayTime, 100.0f);
  SetUpGame(world);
  EXPECT_FLOAT_EQ(PlayerPrefsController::playTime, 100.0f);  // restored before any scene
  Run(10);
  EXPECT_FLOAT_EQ(PlayerPrefsController::playTime, 100.0f);  // nothing loaded yet: no counting
  EXPECT_FLOAT_EQ(PlayerPrefsController::timeSaveCounter, 0.0f);

  PlayerPrefsController::LoadInitial(false);
  world.time().timeScale = 0;  // a frozen game still counts its play time
  Run(30, 0.1f);
  EXPECT_NEAR(PlayerPrefsController::playTime, 103.0f, 1e-3f);
  EXPECT_NEAR(PlayerPrefsController::timeSaveCounter, 3.0f, 1e-3f);
}

TEST_F(StandInsTest, TwoSavesInOneFrameBothReachTheStoreByTheNextFrame) {
  SetUpGame(world);
  PlayerPrefsController::LoadInitial(false);
  Run(2);
  PlayerPrefsController::SaveJustMoney(10.0f);  // flushes: play time moved
  PlayerPrefsController::SaveJustMoney(25.0f);  // same frame: owed, not flushed
  EXPECT_TRUE(PlayerPrefsController::checkpointOwed());
  EXPECT_GT(engine::Prefs::PendingChanges(), 0u);
  Step();
  EXPECT_FALSE(PlayerPrefsController::checkpointOwed());
  EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);
}

TEST_F(StandInsTest, SetUpTwiceMakesOneEngineObject) {
  SetUpGame(world);
  EngineStandIn* first = LanternInjector::the().InjectInstance<EngineStandIn>();
  SetUpGame(world);
  EXPECT_EQ(LanternInjector::the().InjectInstance<EngineStandIn>(), first);
  EXPECT_FALSE(LanternInjector::the().InjectInstance<ILanternEngine>()->IsVideoRewardLoaded());
}

}  // namespace
}  // namespace castra
