// The frame step of the running game: play time counts once the state is loaded, in
// unscaled time, paused or not, and a checkpoint skipped inside a frame is paid later.
#include "game/StandIns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "progression/UIUnitsUpgrade.h"
#include "services/LocalAchievements.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"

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

// Without the boot's game services (a headless run, a scene or a battle started directly)
// the achievements the home city reaches are kept in the data folder: the wave ones when
// the scene starts, the unit ones at a unit purchase.
TEST_F(StandInsTest, WithoutGameServicesTheAchievementsReachedAreKeptInTheDataFolder) {
  std::filesystem::remove(test::TestDataFolder() + "/" + LocalAchievements::FILE_NAME);
  // A saved game past the tutorial, at wave 31, with no unit technology yet.
  engine::Prefs::SetFloat(keys::kPlayerMoney, 0.0f);
  engine::Prefs::SetInt(keys::kMajorVersion, 1);
  for (int i = 0; i < PlayerPrefsController::kTutorialStepCount; ++i)
    engine::Prefs::SetInt(IndexedKey(keys::kTutorialStepPrefix, i), 1);
  engine::Prefs::SetInt(keys::kPlayerWave, 31);
  SetUpGame(world);
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  Run(3);
  EXPECT_EQ(LocalAchievements().unlocked(), (std::set<int>{1, 2}));

  auto* ui = LanternInjector::the().InjectInstance<UIController>();
  ASSERT_NE(ui, nullptr);
  ui->ButtonPressUpgradeUnits();
  auto* units = LanternInjector::the().InjectInstance<UIUnitsUpgrade>();
  ASSERT_NE(units, nullptr);
  PlayerPrefsController::UnitsTechRanged[1] = 3;
  PlayerPrefsController::playerMoney(1e9f);
  units->ButtonPressUpgrade(0);
  EXPECT_EQ(LocalAchievements().unlocked(), (std::set<int>{1, 2, 11}));
}

}  // namespace
}  // namespace castra
