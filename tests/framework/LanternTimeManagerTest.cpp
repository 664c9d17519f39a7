/*
 * Checks how the timer manager waits for server time, applies the time spent offline and saves its
 * timers to Prefs. After StartManager it stays INITIALIZING until the stub's Answer sets its
 * status and dispatches onTimeRetrieved. Then stored values are loaded, and the span since the
 * stored login stamp is applied to timers that ask for it. Stored values and keyed timers must
 * therefore be in place before the answer, unless a test is about adding them later.
 */
#include "framework/LanternTimeManager.h"

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeUtils.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// The least server time: answers when told, then runs on with frame time.
class StubTime : public ILanternEngineTimeRetriever {
 public:
  void Initialize(LanternEngine*, const LanternEngineConfiguration&, bool, bool) override {}
  double lastTimeStamp() const override { return now; }
  bool IsPaused() const override { return false; }
  void TryRequestTime(bool, bool) override {}
  void Answer(double t) {
    now = t;
    // Time and status are set before the dispatch, so a listener that reads either one already
    // sees the answer.
    SetStatus(ComponentStatus::INITIALIZED);
    onTimeRetrieved.Dispatch();
  }
  void Update() override {
    // The clock stands still until the first answer, then advances by the unscaled time of each
    // frame.
    if (status() == ComponentStatus::INITIALIZED) now += engine::Time::unscaledDeltaTime();
  }
  double now = 0;
};

// The server's time in these tests. Stored stamps are written as offsets from it, so the offline
// span is exact.
constexpr double kNow = 1767225600.0;
const std::string kStamp(LanternTimeManager::LAST_LOGIN_TIMESTAMP);

class TimeManager : public test::TestWorld {
 protected:
  TimeManager() {
    LanternInjector::the().Reset();
    engine::GameObject* go = world.CreateObject("LanternEngine");
    time = go->AddComponent<StubTime>();
    // Filed under the interface by name: the injector looks up exact types, and an entry for
    // StubTime would not answer a request for the interface.
    LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(time);
    // A static hook that captures this fixture, so the destructor has to clear it. It counts first
    // and then really saves, which lets the tests see what a checkpoint writes.
    LanternTimeManager::checkpointSave = [this] { ++checkpoints; LanternTimeManager::TrySaveKeyedTimers(); };
    manager = go->AddComponent<LanternTimeManager>();
    LanternInjector::the().SetObject(manager);
  }
  ~TimeManager() override {
    LanternTimeManager::checkpointSave = nullptr;
    LanternInjector::the().Reset();
  }
  static LanternTimerConfiguration Countdown(float t) {
    LanternTimerConfiguration c;
    c.time = t;
    c.countdown = true;
    return c;
  }
  // The manager's list holds raw pointers, so ownership stays with the fixture's vector. Pushing
  // straight into the list skips AddExistingTimer, and with it the loading and catching up that it
  // does.
  LanternTimer* Keyed(LanternTimerConfiguration c, const std::string& key, bool onLogin) {
    owned.push_back(std::make_unique<LanternTimer>(c));
    LanternTimer* t = owned.back().get();
    t->SetKeyOnly(key);
    t->updateOnLogin = onLogin;
    manager->timers.push_back(t);
    return t;
  }
  void StartManager() { manager->Initialize(nullptr, false); }

  StubTime* time = nullptr;
  LanternTimeManager* manager = nullptr;
  int checkpoints = 0;
  std::vector<std::unique_ptr<LanternTimer>> owned;
};

TEST_F(TimeManager, OfflineTimeIsAppliedAtTheFirstServerAnswer) {
  engine::Prefs::SetString(kStamp, LanternTimeUtils::TimestampToText(kNow - 7200));
  engine::Prefs::SetFloat("mission", 3600);
  engine::Prefs::SetFloat("plain", 50);
  LanternTimer* mission = Keyed(Countdown(3600), "mission", true);
  LanternTimer* plain = Keyed(Countdown(100), "plain", false);
  int finishes = 0;
  mission->onFinish.AddCallback([&] { ++finishes; });
  int started = 0;
  manager->onTimeManagerStart.AddCallback([&] { ++started; });

  StartManager();
  EXPECT_EQ(manager->status(), ComponentStatus::INITIALIZING);
  // Frames pass before the answer, yet the plain timer still reads exactly 50 afterwards: waiting
  // time is not counted.
  Run(3);
  time->Answer(kNow);
  EXPECT_EQ(manager->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(manager->lastLoginDifference.count(), 7200);
  EXPECT_TRUE(mission->finished());  // 2 h offline on a 1 h countdown: clamped at 0
  EXPECT_EQ(finishes, 1);
  EXPECT_FLOAT_EQ(plain->currentValue(), 50);  // loaded at the answer; no offline time
  // The stamp moves on to the present, so the same two hours can't be applied again at the next
  // start.
  EXPECT_EQ(engine::Prefs::GetString(kStamp), LanternTimeUtils::TimestampToText(kNow));
}

TEST_F(TimeManager, WithServerTimeAlreadyKnownTimersStartAtOnce) {
  // The signal has already been sent when the manager starts, so it has to go by the retriever's
  // status instead of waiting for another dispatch.
  time->Answer(kNow);
  LanternTimer* t = Keyed(Countdown(10), "t", true);
  engine::Prefs::SetFloat("t", 5);
  StartManager();
  EXPECT_EQ(manager->status(), ComponentStatus::INITIALIZED);
  RunSeconds(2);
  // The stored 5 replaces the configured 10, and two seconds of running leave 3. The tolerance
  // covers the rounding of summed frame times.
  EXPECT_NEAR(t->currentValue(), 3, 1e-3);
}

// The offline launch: no server answer ever comes. Checkpoints must leave the stored
// timers and the stored timestamp as they were.
TEST_F(TimeManager, OfflineLaunchLeavesStoredTimersAndTimestampAlone) {
  const std::string stamp = LanternTimeUtils::TimestampToText(kNow - 50);
  engine::Prefs::SetString(kStamp, stamp);
  engine::Prefs::SetFloat("mission", 1200);
  engine::Prefs::SetFloat("plain", 80);
  LanternTimer* mission = Keyed(Countdown(3600), "mission", true);
  LanternTimer* plain = Keyed(Countdown(100), "plain", false);
  StartManager();
  // Focus changes trigger checkpoints, so four rounds give at least four attempts to save.
  for (int i = 0; i < 4; ++i) {
    RunSeconds(1);
    world.SendFocus(false);
    world.SendFocus(true);
  }
  // Asks for a save directly as well. Nothing has been loaded yet, so writing the timers now would
  // replace 1200 and 80 with values that mean nothing.
  manager->SaveKeyedTimers();
  EXPECT_GE(checkpoints, 4);
  EXPECT_EQ(manager->status(), ComponentStatus::INITIALIZING);
  EXPECT_EQ(engine::Prefs::GetFloat("mission"), 1200);
  EXPECT_EQ(engine::Prefs::GetFloat("plain"), 80);
  EXPECT_EQ(engine::Prefs::GetString(kStamp), stamp);
  EXPECT_EQ(mission->currentValue(), 0);  // waits for the offline time: never moved
  (void)plain;
}

TEST_F(TimeManager, SaveTimerLoopsDriveTheCheckpointAndItsPeriodIsData) {
  EXPECT_EQ(LanternTimeManager::LoadSaveTimerConfiguration().time, 30);  // data/Data/SaveTimer.json
  ASSERT_TRUE(manager->saveTimer);
  manager->saveTimer->configuration.time = 2;
  StartManager();
  time->Answer(kNow);
  // With a period of 2 the timer loops at 2, 4 and 6 seconds, hence three checkpoints. The extra
  // half second keeps frame rounding from deciding the result.
  RunSeconds(6.5f);
  EXPECT_EQ(checkpoints, 3);
}

TEST_F(TimeManager, AddExistingTimerLoadsAndCatchesUpOnce) {
  engine::Prefs::SetString(kStamp, LanternTimeUtils::TimestampToText(kNow - 100));
  StartManager();
  time->Answer(kNow);
  // Stored only after the answer, so AddExistingTimer itself must load it: 500 less the 100
  // seconds offline gives 400.
  engine::Prefs::SetFloat("tavern", 500);
  LanternTimer tavern(Countdown(1000));
  tavern.SetKeyOnly("tavern");  // not an updateOnLogin timer: caught up all the same
  EXPECT_TRUE(manager->AddExistingTimer(&tavern));
  EXPECT_FLOAT_EQ(tavern.currentValue(), 400);
  const size_t n = manager->timers.size();
  // A timer already in the list is refused before anything is applied; catching up a second time
  // would give 300.
  EXPECT_FALSE(manager->AddExistingTimer(&tavern));
  EXPECT_EQ(manager->timers.size(), n);
  EXPECT_FLOAT_EQ(tavern.currentValue(), 400);
}

TEST_F(TimeManager, BackgroundFixTicksEveryTimer) {
  StartManager();
  time->Answer(kNow);
  LanternTimer* a = manager->CreateNewTimer(100, -1, true, false, "a");
  LanternTimer* b = Keyed(Countdown(100), "b", true);
  // Joined the list after the load had happened, so it is started by hand and stands at 100 before
  // the fix takes off 30.
  b->Restart();
  // Dispatched by hand because the stub does not send it. The value is the number of seconds to
  // catch up.
  time->onTimeFix.Dispatch(30.0f);
  EXPECT_FLOAT_EQ(a->currentValue(), 100);  // a count-up at its end stays there
  EXPECT_FLOAT_EQ(b->currentValue(), 70);
  manager->SaveKeyedTimers();
  EXPECT_TRUE(engine::Prefs::HasKey("a"));  // created after the load: its value is this run's
}

TEST_F(TimeManager, StopAndRefreshAroundACloudLoad) {
  engine::Prefs::SetFloat("m", 10);
  LanternTimer* m = Keyed(Countdown(100), "m", false);
  StartManager();
  time->Answer(kNow);
  // Empties the list without deleting the timers, which the fixture owns, so the same one can be
  // pushed back below.
  manager->StopSystem();
  EXPECT_TRUE(manager->timers.empty());
  EXPECT_EQ(manager->status(), ComponentStatus::OFF);
  manager->timers.push_back(m);
  // Plays the part of the cloud load: the stored value changes while the system is off. The
  // refresh must read it again and give 77, not the 10 loaded earlier.
  engine::Prefs::SetFloat("m", 77);
  manager->RefreshSystem();
  EXPECT_FLOAT_EQ(m->currentValue(), 77);
}

TEST_F(TimeManager, UnreadableStoredStampGivesNoOfflineTime) {
  // Text that can't be read as a time counts as no offline span and is logged, so timers are not
  // moved by a made-up difference.
  engine::Prefs::SetString(kStamp, "yesterday");
  StartManager();
  time->Answer(kNow);
  EXPECT_EQ(manager->lastLoginDifference.count(), 0);
  EXPECT_TRUE(log.Contains("unreadable stored time"));
}

}  // namespace
}  // namespace castra
