// The tavern's world icon: its state table, glow, camera pan and places; the bartender; the
// completed window.
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/MainController.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "interface/InterfaceResources.h"
#include "interface/UIGenericDialog.h"
#include "tavern/CountingChallengeCondition.h"
#include "interface/UILayersController.h"
#include "tavern/TavernBartenderController.h"
#include "tavern/TavernCompletedUI.h"
#include "tavern/TavernResources.h"
#include "tavern/TavernWorldIcon.h"
#include "TavernFixture.h"

namespace castra::test {
namespace {

using State = TavernWorldIcon::IconState;

class TavernWorldIconTest : public TavernTest {
 protected:
  TavernWorldIconTest() {
    InterfaceResources::Register();
    TavernResources::Register();
    engine::GameObject::Create("UI")->AddComponent<UILayersController>();
    // The screen is static, so it is set for every test. Upgrade is the one on which the camera
    // may pan to the icon.
    MainController::worldScreen = WorldScreen::Upgrade;
  }
  // Creates the building and runs one frame so that the icon has started. Tests call it after
  // MakeTavern, so the icon finds a controller.
  TavernWorldIcon* Build() {
    building = engine::Resources::Instantiate("Tavern/Tavern");
    Step();
    return building->GetComponent<TavernWorldIcon>();
  }
  engine::GameObject* building = nullptr;
};

TEST_F(TavernWorldIconTest, StatesInTheirOrder) {
  Unlock();
  TavernController* tavern = MakeTavern();
  TavernController::currentChallenge(2);  // the waves mission
  // Dropping the cached selection makes the controller fetch the waves mission, whose counter the
  // test can fill by hand.
  tavern->challengeSelected = nullptr;
  auto* waves = dynamic_cast<CountingChallengeCondition*>(tavern->GetSelectedChallenge());
  ASSERT_NE(waves, nullptr);
  TavernWorldIcon* icon = Build();
  struct Case {
    const char* what;
    std::function<void()> state;
    State expected;
  };
  // The rows build on each other: a state change stays in force for the rows after it. Each row
  // therefore also shows that its state wins over the earlier ones, up to a lost connection, which
  // overrides even a complete tavern.
  const std::vector<Case> cases = {
      {"mission running", [] {}, State::MissionRunning},
      {"mini-game pending", [&] { waves->counter(waves->valueNeeded); }, State::MinigamePending},
      {"reward pending", [] { TavernController::hasWonDaily(1); }, State::RewardPending},
      {"waiting", [] { TavernController::hasClaimedReward(1); }, State::Waiting},
      {"complete", [] { TavernController::weekliesCompleted(3); }, State::Complete},
      {"no connection", [this] { time->Fail(); }, State::NoConnection},
  };
  for (const Case& c : cases) {
    c.state();
    icon->UpdateTavernIcon();
    EXPECT_EQ(icon->state, c.expected) << c.what;
  }
  // The last row left the icon without a connection, and in that state its animation stands still.
  EXPECT_TRUE(icon->iconAnimator->enabled() == false);
}

TEST_F(TavernWorldIconTest, TheWaitingFillShowsTheCountdown) {
  Unlock();
  TavernController* tavern = MakeTavern();
  TavernWorldIcon* icon = Build();
  TavernController::hasWonDaily(1);
  TavernController::hasClaimedReward(1);
  tavern->tavernTimer->Restart();
  // The fill shows the share of time still left and not the share passed, so a quarter of the
  // countdown gives 0.25. The tolerance covers the frame that runs before the check.
  tavern->tavernTimer->currentValue(TavernController::kCountdownSeconds / 4);
  icon->UpdateTavernIcon();
  Step();
  EXPECT_NEAR(icon->iconProgressFill->fillAmount(), 0.25f, 1e-3);
  EXPECT_EQ(icon->iconProgressFill->sprite, icon->timerProgressFill);
}

TEST_F(TavernWorldIconTest, AFreshTavernGlowsUntilItsWindowOpens) {
  Unlock();
  MakeTavern();
  TavernWorldIcon* icon = Build();
  EXPECT_TRUE(icon->glowing());
  // The press opens the window, ends the glow and stores that the tavern has been visited.
  ASSERT_TRUE(icon->tavernIconButton->Press());
  Step();
  EXPECT_FALSE(icon->glowing());
  EXPECT_EQ(TavernController::firstTime(), 1);
  // Makes sure a window is really open, so the back key below closes it and the last check sees
  // the icon after closing.
  ASSERT_TRUE(icon->tavernWindow);
  engine::Input::InjectBackKey();
  Step();
  Step();
  EXPECT_FALSE(icon->glowing());  // the mission runs: nothing to glow for
}

TEST_F(TavernWorldIconTest, ThePanComesOnlyOnTheHomeScreenWhenAsked) {
  Unlock();
  MakeTavern();
  TavernWorldIcon* icon = Build();
  // Building the icon may already have moved the camera, since the first draw asks for it, so pans
  // are counted from here.
  const int start = icon->cameraPans;
  TavernController::moveToIcon(false);
  icon->TryMoveToIcon();
  EXPECT_EQ(icon->cameraPans, start);
  TavernController::moveToIcon(true);
  // The request is set but the screen is wrong, so nothing moves. The request is kept, and the
  // same call pans once the home screen is back, without being asked again.
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  icon->TryMoveToIcon();
  EXPECT_EQ(icon->cameraPans, start);
  MainController::worldScreen = WorldScreen::Upgrade;
  icon->TryMoveToIcon();
  EXPECT_EQ(icon->cameraPans, start + 1);
}

// The wall level picks the places, and the unlocked flag lets the tavern appear below the first
// level. The icon rises at 39, the bartender moves at 79, and from 119 on the places stay the
// same.
TEST_F(TavernWorldIconTest, PlacesByWallLevel) {
  struct Case {
    int wall;
    bool unlocked;
    bool any;
    engine::Vec3 bartender, icon;
  };
  const Case cases[] = {
      {5, false, false, {}, {}},
      {5, true, true, {-2.5f, 0.6f, 2.65f}, {-0.9f, 1, 3}},
      {11, false, true, {-2.5f, 0.6f, 2.65f}, {-0.9f, 1, 3}},
      {39, false, true, {-2.5f, 0.6f, 2.65f}, {-0.9f, 1.7f, 3}},
      {79, false, true, {-2.4f, 0.6f, 3.5f}, {-1.4f, 1.7f, 3}},
      {119, false, true, {-2.4f, 0.6f, 3.5f}, {-1, 1.7f, 3}},
      {170, false, true, {-2.4f, 0.6f, 3.5f}, {-1, 1.7f, 3}},
  };
  for (const Case& c : cases) {
    engine::Vec3 b, i;
    EXPECT_EQ(TavernWorldIcon::PlacesFor(c.wall, c.unlocked, b, i), c.any) << c.wall;
    // Without a place the two vectors carry no meaning, so they are not compared.
    if (!c.any) continue;
    EXPECT_EQ(b, c.bartender) << c.wall;
    EXPECT_EQ(i, c.icon) << c.wall;
  }
}

TEST_F(TavernWorldIconTest, TheBartenderTakesTurnsEvenWhilePaused) {
  engine::GameObject* go = engine::GameObject::Create("Bartender");
  auto* anim = go->AddComponent<engine::Animator>();
  auto* b = go->AddComponent<TavernBartenderController>();
  // Stopping game time shows that the turns are timed by real time and go on in a paused game.
  engine::Time::SetTimeScale(0);
  // The two waits close in on the change at about 20 seconds: it has not come after 19.9 and has
  // come after 20.1. Three seconds later the bartender is back in the default pose.
  RunSeconds(19.9f);
  EXPECT_TRUE(b->isDefault);
  RunSeconds(0.2f);
  EXPECT_FALSE(b->isDefault);
  EXPECT_FALSE(anim->GetBool("isDefault"));
  RunSeconds(3.0f);
  EXPECT_TRUE(b->isDefault);
  // The time scale is global, so it is set back for the tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(TavernWorldIconTest, ACompleteTavernOpensTheCompletedWindow) {
  Unlock();
  MakeTavern();
  TavernWorldIcon* icon = Build();
  TavernController::weekliesCompleted(3);
  TavernController::hasClaimedReward(1);  // the last claim
  // The same call opens the mission window on ordinary days. With the third week finished it opens
  // the completed window instead.
  icon->OpenMissionUI();
  Step();
  auto* done = world.FindObjectOfType<TavernCompletedUI>();
  ASSERT_NE(done, nullptr);
  // Wiping the state means that Complete below can only come from a refresh made on closing, not
  // from the icon's earlier state.
  icon->state = State::None;
  engine::Input::InjectBackKey();
  Step();
  EXPECT_EQ(icon->state, State::Complete);  // refreshed on closing
}

TEST_F(TavernWorldIconTest, WithoutServerTimeATapSaysSo) {
  Unlock();
  MakeTavern();
  // Time fails before the icon is built, so its very first refresh finds no connection.
  time->Fail();
  TavernWorldIcon* icon = Build();
  EXPECT_EQ(icon->state, State::NoConnection);
  icon->OpenMissionUI();
  Step();
  // No mission window may open without server time. The player gets a dialog instead.
  EXPECT_FALSE(icon->tavernWindow);
  EXPECT_NE(world.FindObjectOfType<UIGenericDialog>(), nullptr);
  time->Answer(1.8e9);
  // Neither a frame nor an update call lies between the answer and this check, so the icon has to
  // react to the answer itself.
  EXPECT_NE(icon->state, State::NoConnection);  // the answer refreshes the icon
}

}  // namespace
}  // namespace castra::test
