/*
 * Checks how the time controller chooses, freezes and restores the engine's global time scale. The
 * scale follows the player's fast-forward choice and the current screen; a freeze saves it and
 * sets it to 0, and an unfreeze puts the saved value back. The choice and the screen are static
 * state, so the fixture resets both before and after a test.
 */
#include "interface/TimeController.h"

#include "engine/Time.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class TimeControllerTest : public test::TestWorld {
 protected:
  TimeControllerTest() {
    time = world.CreateObject("Time")->AddComponent<TimeController>();
    PlayerPrefsController::isFastForward = false;
    MainController::worldScreen = WorldScreen::Upgrade;
  }
  ~TimeControllerTest() override {
    PlayerPrefsController::isFastForward = false;
    MainController::worldScreen = WorldScreen::Upgrade;
  }
  float scale() const { return engine::Time::timeScale(); }
  TimeController* time = nullptr;
};

TEST_F(TimeControllerTest, RegistersItself) {
  EXPECT_EQ(LanternInjector::the().InjectInstance<TimeController>(), time);
}

TEST_F(TimeControllerTest, GameSpeedFollowsChoiceAndScreen) {
  struct Case {
    bool fast;
    int screen;
    float expected;
  };
  // Fast forward counts only on screens 1, 3 and 5; on 0, 2 and 4 the scale stays 1 even with the
  // choice on.
  const Case cases[] = {
      {true, 0, 1}, {true, 1, 2}, {true, 2, 1}, {true, 3, 2}, {true, 4, 1}, {true, 5, 2},
      {false, 0, 1}, {false, 1, 1}, {false, 3, 1}, {false, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fast " << c.fast << " screen " << c.screen);
    PlayerPrefsController::isFastForward = c.fast;
    MainController::worldScreen = static_cast<WorldScreen>(c.screen);
    // 0.5 is never an expected result, so a SetGameSpeed that left the scale alone would fail in
    // every case.
    engine::Time::SetTimeScale(0.5f);
    time->SetGameSpeed();
    EXPECT_EQ(scale(), c.expected);
    EXPECT_EQ(time->gameFastSpeed(), c.expected == ConfigPrefsController::speedFast);
  }
}

TEST_F(TimeControllerTest, FreezesDoNotNest) {
  time->SetFastSpeed();
  time->FreezeGame();
  EXPECT_TRUE(time->gameFrezed());
  EXPECT_FALSE(time->gameRunning());
  // Saving again here would store the frozen scale of 0, and the unfreeze would then leave the
  // game stopped.
  time->FreezeGame();
  EXPECT_EQ(time->freezedTimescale, 2.0f) << "the second freeze keeps the first saved scale";
  time->UnfreezeGame();
  EXPECT_EQ(scale(), 2.0f) << "one unfreeze restores it, whatever else is still open";
  EXPECT_TRUE(time->gameFastSpeed());
}

TEST_F(TimeControllerTest, UnfreezeWithNothingFrozenKeepsTheGameRunning) {
  for (float s : {1.0f, 2.0f}) {
    engine::Time::SetTimeScale(s);
    time->UnfreezeGame();
    EXPECT_EQ(scale(), s);
  }
  // A scale of 0 set by someone else is not a freeze of ours either.
  engine::Time::SetTimeScale(0);
  // The scale saved by this freeze is itself 0, so unfreezing correctly goes back to 0 and not to
  // normal speed.
  time->FreezeGame();
  EXPECT_EQ(time->freezedTimescale, 0.0f);
  time->UnfreezeGame();
  EXPECT_EQ(scale(), 0.0f);
}

TEST_F(TimeControllerTest, FrozenGameStopsScaledTimeOnly) {
  time->SetNormalSpeed();
  Step(0.1f);
  time->FreezeGame();
  const double scaled = world.time().time, unscaled = world.time().unscaledTime;
  // Three frames of 0.1 add 0.3 to the unscaled clock while the scaled one must not move at all.
  Run(3, 0.1f);
  EXPECT_EQ(world.time().time, scaled);
  EXPECT_NEAR(world.time().unscaledTime - unscaled, 0.3, 1e-6);
  time->UnfreezeGame();
  Step(0.1f);
  EXPECT_NEAR(world.time().deltaTime, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace castra
