// The tavern window and the claim: fifteen days of rewards, the window's looks by state,
// the countdown text, separators, and the ways it closes.
#include <limits>

#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "interface/InterfaceResources.h"
#include "interface/UIGemCounter.h"
#include "interface/UIMenuHost.h"
#include "interface/UILayersController.h"
#include "tavern/AbstractChallengeCondition.h"
#include "tavern/CountingChallengeCondition.h"
#include "tavern/TavernResources.h"
#include "tavern/TavernUIController.h"
#include "TavernFixture.h"

namespace castra::test {
namespace {

// The home display as the tavern window sees it.
class FakeDisplay : public engine::Component, public UIMenuHost, public UIGemCounter {
 public:
  // Opening the store and refreshing the upgrade buttons play no part in these tests, so they stay
  // empty. The other two calls are counted to show that closing refreshes the display once.
  void OpenStore(int, bool) override {}
  void BackFromUpgradeWindow() override { ++backs; }
  void RefreshUpgradeButtons() override {}
  void UpdateUIGems(bool) override { ++gemRefreshes; }
  int backs = 0, gemRefreshes = 0;
};

class TavernWindowTest : public TavernTest {
 protected:
  TavernWindowTest() {
    InterfaceResources::Register();
    TavernResources::Register();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    layers = ui->AddComponent<UILayersController>();
    // The flag is static and would otherwise carry over from a window opened in an earlier test.
    TavernUIController::firstTime = true;
  }
  // The Step lets the new window run its first frame, so its images and texts are filled in when
  // the caller reads them. The result is null when the window could not be built.
  TavernUIController* Open() {
    engine::GameObject* w = engine::Resources::Instantiate("Tavern/TavernChallenges");
    Step();
    return w ? w->GetComponent<TavernUIController>() : nullptr;
  }
  // The mini-game's hand-off: the day is won.
  static void WinTheDay() {
    // Sets only what winning changes. The day itself is added by the claim, so dailiesCompleted is
    // left alone here.
    TavernController::hasWonDaily(1);
    TavernController::challengesCompleted(TavernController::challengesCompleted() + 1);
  }
  static int Separators(engine::ui::Image* bar) {
    int n = 0;
    // Adds one for each child with the separator's name. A bar cut into n parts has n - 1 of them.
    for (auto* c : bar->gameObject()->children()) n += c->name() == "Separator";
    return n;
  }
  UILayersController* layers = nullptr;
};

TEST_F(TavernWindowTest, FifteenClaimsPayTheCalendar) {
  Unlock();
  TavernController* tavern = MakeTavern();
  // The three weeks laid end to end. A zero marks a hero day, and day / 5 then selects the hero:
  // days 4, 9 and 14 give heroes 5, 6 and 4.
  const int gems[15] = {1, 2, 2, 3, 0, 3, 4, 4, 5, 0, 5, 6, 6, 7, 0};
  const int heroes[3] = {5, 6, 4};
  for (int day = 0; day < 15; ++day) {
    // A mission must be present before each win, which shows that the countdown at the end of the
    // previous round led to a usable day.
    ASSERT_GE(TavernController::currentChallenge(), 0) << day;
    WinTheDay();
    // Gems are compared as a difference, since the total grows from claim to claim.
    const int before = PlayerPrefsController::playerGems();
    TavernUIController* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->claimRewardButton->Press()) << day;
    EXPECT_FALSE(w->claimRewardButton->Press()) << day;  // one claim per press of the day
    EXPECT_EQ(PlayerPrefsController::playerGems() - before, gems[day]) << day;
    if (gems[day] == 0) {
      EXPECT_EQ(PlayerPrefsController::heroeLvl[static_cast<size_t>(heroes[day / 5])], 1) << day;
    }
    EXPECT_EQ(TavernController::hasClaimedReward(), 1);
    // The claim starts the next wait, and no frame has run since, so the countdown still holds its
    // full length.
    EXPECT_FLOAT_EQ(tavern->tavernTimer->currentValue(), TavernController::kCountdownSeconds);
    // The fill is animated, so the check below would read an unfinished bar without this wait.
    RunSeconds(2.5f);  // the chest and the weekly bar
    if (day % 5 == 4) {
      EXPECT_FLOAT_EQ(w->weeklyProgressBarFill->fillAmount(), 1.0f) << "the fifth day fills the bar";
    }
    w->CloseButton();
    Step();
    // Ends the wait without running a whole countdown. After the fifteenth claim the calendar is
    // complete and this draws nothing.
    tavern->tavernTimer->currentValue(0.01f);  // the countdown ends: the next day is drawn
    Run(2);
  }
  EXPECT_TRUE(TavernController::CheckTavernCompleted());
  EXPECT_EQ(TavernController::weekliesCompleted(), 3);
  auto claims = analytics->Named("claimReward");
  ASSERT_EQ(claims.size(), 15u);
  EXPECT_EQ(claims.front().Param("lastQuestNumber"), "1");
  EXPECT_EQ(claims.back().Param("lastQuestNumber"), "15");
  // Gems are reported on twelve of the fifteen days, because the three hero days pay none.
  EXPECT_EQ(analytics->Named("earnHard").size(), 12u);
  EXPECT_EQ(analytics->Named("earnHard")[0].Param("hardEarnSource"), "Daily Quest");
}

TEST_F(TavernWindowTest, TheLookFollowsTheDay) {
  Unlock();
  MakeTavern();
  // Two days are finished and claimed, which makes the third one, index 2, the current day in
  // every table checked below.
  TavernController::dailiesCompleted(2);
  TavernController::challengesCompleted(2);
  TavernUIController* w = Open();
  EXPECT_EQ(w->rewardChestsImage[0]->sprite, w->rewardChestsOpen);
  EXPECT_EQ(w->rewardChestsImage[1]->sprite, w->rewardChestsOpen);
  EXPECT_EQ(w->rewardChestsImage[2]->sprite, w->rewardChestsClosed);
  // Slots 0 to 2 show a fill, two completed and one current, while the days still to come show
  // none.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w->challengeSlotsFill[i]->gameObject()->activeSelf(), i <= 2) << i;
  EXPECT_EQ(w->challengeSlotsFill[0]->sprite, w->challengeCompletedFill);
  EXPECT_EQ(w->challengeSlotsFill[1]->sprite, w->challengeCompletedFill);
  EXPECT_EQ(w->challengeSlotsFill[2]->sprite, w->currentChallengeFill);
  EXPECT_TRUE(w->currentChallengeGlow[2]->activeSelf());
  // The mission is not met yet, so the window offers its progress and not the button that starts
  // the mini-game.
  EXPECT_TRUE(w->challengeProgressBar->activeSelf());
  EXPECT_FALSE(w->playButton->activeSelf());
  // Index 3 is the fourth day of the first week, which pays 3 gems.
  EXPECT_EQ(w->gemRewardText[3]->text, "3");
  EXPECT_EQ(Separators(w->weeklyProgressBarFill.get()), 4);
  EXPECT_EQ(analytics->Named("questStarted").size(), 1u);
}

// Counters that index the window's sprites and glows, stored past either end of their
// tables (a damaged save, a cloud copy): the window opens as on the first day of week 1.
TEST_F(TavernWindowTest, CountersOutsideTheirTablesOpenTheFirstDay) {
  Unlock();
  MakeTavern();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Row {
    const char* key;
    int value;
  };
  // One value below and one far above the range for each counter, so both ends of the bounds check
  // are covered.
  const Row rows[] = {{"weekliesCompleted", -1},  {"weekliesCompleted", kMax},  {"dailiesCompleted", -1},
                      {"dailiesCompleted", kMax}, {"challengesCompleted", -1}, {"challengesCompleted", kMax}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " = " + std::to_string(r.value));
    // Only one counter is damaged at a time. The key is deleted at the end of the round, so the
    // next row starts with the other counters at their defaults.
    engine::Prefs::SetInt(r.key, r.value);
    TavernUIController* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->heroSilhoutteImage->sprite, w->heroSilhoutte[0]);
    EXPECT_TRUE(w->currentChallengeGlow[0]->activeSelf());
    // Falling back to the first day must not be silent: the log has to name both the key and the
    // value it refused.
    EXPECT_TRUE(log.Contains(std::string(r.key) + " = " + std::to_string(r.value)));
    w->CloseButton();
    Step();
    engine::Prefs::DeleteKey(r.key);
  }
}

TEST_F(TavernWindowTest, SeparatorsOnlyForSmallTargets) {
  Unlock();
  TavernController* tavern = MakeTavern();
  struct Case {
    int target;
    int separators;
  };
  // Ten is the largest target here that still gets separators, nine of them, and eleven is the
  // first without.
  for (const Case& c : {Case{25, 0}, Case{5, 4}, Case{10, 9}, Case{11, 0}}) {
    auto* selected = dynamic_cast<CountingChallengeCondition*>(tavern->GetSelectedChallenge());
    // The drawn mission may be of a kind that does not count. The waves mission is then stored
    // instead, and the cached selection is cleared so that the next call fetches it.
    if (!selected) {
      TavernController::currentChallenge(2);  // the waves mission
      tavern->challengeSelected = nullptr;
      selected = dynamic_cast<CountingChallengeCondition*>(tavern->GetSelectedChallenge());
    }
    ASSERT_NE(selected, nullptr);
    selected->valueNeeded = c.target;
    // A counter at zero keeps the mission unmet, so the window shows its progress bar.
    selected->counter(0);
    TavernUIController* w = Open();
    EXPECT_EQ(Separators(w->challengeProgressFill.get()), c.separators) << c.target;
    w->CloseButton();
    Step();
  }
}

TEST_F(TavernWindowTest, TheCountdownShowsWholeHours) {
  Unlock();
  TavernController* tavern = MakeTavern();
  TavernController::hasWonDaily(1);
  TavernController::hasClaimedReward(1);
  // The countdown is made longer than the value set below, so 90000.5 seconds lie within its
  // range.
  tavern->tavernTimer->configuration.time = 100000;  // a countdown longer than a day
  tavern->tavernTimer->Restart();
  TavernUIController* w = Open();
  // After one frame 90000 whole seconds remain, which is exactly 25 hours. The text must not wrap
  // at a day and show one hour.
  tavern->tavernTimer->currentValue(90000.5f);  // one frame comes off before it shows
  Step();
  EXPECT_EQ(w->challengeText->text, "25:00:00");
  EXPECT_TRUE(w->notificationObject->activeSelf());
}

TEST_F(TavernWindowTest, BackKeyAndStillTapsClose) {
  Unlock();
  MakeTavern();
  TavernUIController* w = Open();
  engine::GameObject* other = engine::GameObject::Create("Above");
  layers->AddLayer(other, false);  // a window on top: the back key still closes the tavern
  // The id is kept because the window is gone after closing, and asking through the pointer would
  // read a destroyed object.
  const engine::ObjectId first = w->id();
  engine::Input::InjectBackKey();
  Step();
  EXPECT_FALSE(engine::IsAlive(first));

  w = Open();
  const engine::ObjectId id = w->id();
  engine::GameObject* panel = engine::ui::UI::FindObjectByName(w->gameObject(), "Panel");
  ASSERT_NE(panel, nullptr);
  // The centre of the panel is used so that the tap lands on it whatever the screen size.
  const engine::Vec2 onPanel = panel->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
  engine::Input::InjectTouchDown(0, onPanel);
  Step();
  engine::Input::InjectTouchUp(0, onPanel);
  Step();
  ASSERT_TRUE(engine::IsAlive(id));  // a tap on the panel keeps it
  const engine::Vec2 corner{20, 20};      // the background
  engine::Input::InjectTouchDown(0, corner);
  Step();
  // The finger travels 40 units each way before it lifts, which makes it a drag and not a tap,
  // though it began on the background.
  engine::Input::InjectTouchMove(0, {60, 60});
  Step();
  engine::Input::InjectTouchUp(0, {60, 60});
  Step();
  ASSERT_TRUE(engine::IsAlive(id));  // a moved touch keeps it
  engine::Input::InjectTouchDown(0, corner);
  Step();
  engine::Input::InjectTouchUp(0, corner);
  Step();
  // The second Step gives the closed window time to be destroyed before its id is checked.
  Step();
  EXPECT_FALSE(engine::IsAlive(id));
}

TEST_F(TavernWindowTest, ClosingRefreshesTheDisplay) {
  Unlock();
  MakeTavern();
  auto* display = services->AddComponent<FakeDisplay>();
  LanternInjector::the().SetObject<UIMenuHost>(display);
  LanternInjector::the().SetObject<UIGemCounter>(display);
  TavernUIController* w = Open();
  w->CloseButton();
  // No frame runs between the two calls, so the window object still exists for the second. The
  // counts of one show that the close ran its work once.
  w->CloseButton();  // a second close of the same window does nothing
  EXPECT_EQ(display->backs, 1);
  EXPECT_EQ(display->gemRefreshes, 1);
  // The injector outlives the test body, so the display is taken out under both interfaces and
  // cannot be found by a later test.
  LanternInjector::the().RemoveObject<UIMenuHost>();
  LanternInjector::the().RemoveObject<UIGemCounter>();
}

TEST_F(TavernWindowTest, TheNotificationTickTogglesAndReschedules) {
  Unlock();
  TavernController* tavern = MakeTavern();
  TavernController::hasWonDaily(1);
  TavernController::hasClaimedReward(1);
  // The countdown has to run, otherwise nothing would be scheduled even with the option on and the
  // last check could not pass.
  tavern->tavernTimer->Restart();
  TavernUIController* w = Open();
  // The tick turns the option off and cancels at once, without waiting for a save. The second tick
  // turns it on again and schedules just as directly.
  w->TickNotification();
  EXPECT_EQ(TavernController::tavernNotification(), 0);
  EXPECT_FALSE(notifications->IsScheduled(1));
  EXPECT_FALSE(w->notificationTick->gameObject()->activeSelf());
  w->TickNotification();
  EXPECT_EQ(TavernController::tavernNotification(), 1);
  EXPECT_TRUE(notifications->IsScheduled(1));
}

}  // namespace
}  // namespace castra::test
