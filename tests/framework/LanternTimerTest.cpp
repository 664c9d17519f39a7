/*
 * Checks how a LanternTimer counts, announces its end or its loops and carries its value over
 * through a prefs key, and how LanternTimeUtils writes durations and timestamps as text. Time
 * moves by the seconds given to Tick, so nothing waits on a real clock. Tests that count
 * announcements pass their timer to Listen before the first Tick, then read the fixture's
 * counters. For storing, order matters: a key must be set and the store read before a save writes.
 */
#include "framework/LanternTimer.h"

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "framework/LanternTimeUtils.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class Timer : public test::TestWorld {
 protected:
  static LanternTimerConfiguration Countdown(float time) {
    LanternTimerConfiguration c;
    c.time = time;
    c.countdown = true;
    return c;
  }
  int finishes = 0, loops = 0;
  // The callbacks hold this fixture's address, so the timer must not outlive it; here each timer
  // is a local of its test body and dies first.
  void Listen(LanternTimer& t) {
    t.onFinish.AddCallback([this] { ++finishes; });
    t.onLoop.AddCallback([this] { ++loops; });
  }
};

TEST_F(Timer, CountdownNeverStoredStartsFinishedAndAStoredOneRunsToItsEnd) {
  LanternTimer fresh(Countdown(60));
  fresh.SetKeyOnly("tavernTimer");
  fresh.Init();
  EXPECT_TRUE(fresh.finished());
  EXPECT_FALSE(fresh.running);

  engine::Prefs::SetFloat("tavernTimer", 30);
  LanternTimer stored(Countdown(60));
  Listen(stored);
  stored.SetKeyOnly("tavernTimer");
  stored.Init();
  EXPECT_TRUE(stored.running);
  for (int i = 0; i < 29; ++i) stored.Tick(1);
  EXPECT_EQ(finishes, 0);
  stored.Tick(1);
  stored.Tick(1);
  EXPECT_EQ(finishes, 1);  // stops at its end: no second announcement
  EXPECT_FALSE(stored.running);
  EXPECT_EQ(stored.currentValue(), 0);
}

TEST_F(Timer, LoopingTimerFiresOneLoopPerTickAndDropsTheRest) {
  LanternTimerConfiguration c;
  c.time = 10;
  c.loop = true;
  LanternTimer t(c);
  Listen(t);
  t.Restart();
  // 25 seconds cover two and a half rounds of 10, yet one loop is announced, and the 5 seconds
  // left over are not carried into the new round.
  t.Tick(25);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(t.currentValue(), 0);
  EXPECT_TRUE(t.running);
}

TEST_F(Timer, LoopingTimerNeverStoredStartsItsNextRound) {
  LanternTimerConfiguration c;
  c.time = 10;
  c.loop = true;
  LanternTimer t(c);
  Listen(t);
  t.Init();
  EXPECT_TRUE(t.running);
  t.Tick(10);
  EXPECT_EQ(loops, 1);
}

TEST_F(Timer, WithoutStopOnFinishItAnnouncesEveryTickWhileFinished) {
  LanternTimerConfiguration c = Countdown(5);
  c.stopOnFinish = false;
  LanternTimer t(c);
  Listen(t);
  t.Restart();
  // 6 is past the 5 seconds, so this tick announces, and the two after it announce again: 3 in
  // all.
  t.Tick(6);
  t.Tick(1);
  t.Tick(1);
  EXPECT_EQ(finishes, 3);
}

TEST_F(Timer, StopRestartAndUnclampedValues) {
  LanternTimer t(Countdown(60));
  t.Tick(1);  // running by default, value 0: already finished
  t.Stop();
  EXPECT_EQ(t.currentValue(), 60);
  EXPECT_FALSE(t.running);
  t.Tick(10);
  EXPECT_EQ(t.currentValue(), 60);

  LanternTimerConfiguration up;
  up.time = 10;
  // With clamping and stopping both off, a count up runs past its time: 0 + 15 reads 15, not 10.
  up.clamped = false;
  up.stopOnFinish = false;
  LanternTimer u(up);
  u.Restart();
  u.Tick(15);
  EXPECT_EQ(u.currentValue(), 15);
}

TEST_F(Timer, ValueIsStoredOnlyOnceLoadedInThisRun) {
  engine::Prefs::SetFloat("bankTimer", 42);
  LanternTimer t(Countdown(100));
  t.SetKeyOnly("bankTimer");
  // Set by hand, not loaded: a save that ignored the difference would put 100 over the stored 42.
  t.currentValue(100);
  t.SaveTimerValue();  // not loaded yet: the stored 42 stays
  EXPECT_EQ(engine::Prefs::GetFloat("bankTimer"), 42);
  t.Init();
  t.Tick(2);
  t.SaveTimerValue();
  EXPECT_EQ(engine::Prefs::GetFloat("bankTimer"), 40);

  LanternTimer viaKey(Countdown(100));
  viaKey.prefsKey("bankTimer");  // the key setter reads the store: loaded
  EXPECT_EQ(viaKey.currentValue(), 40);
  viaKey.Tick(5);
  viaKey.SaveTimerValue();
  EXPECT_EQ(engine::Prefs::GetFloat("bankTimer"), 35);
}

TEST_F(Timer, RefreshTakesTheStoredValueOnlyWhenThereIsOne) {
  LanternTimer t(Countdown(100));
  t.SetKeyOnly("k");
  t.currentValue(7);
  t.running = false;
  t.Refresh();
  EXPECT_EQ(t.currentValue(), 7);
  engine::Prefs::SetFloat("k", 20);
  t.Refresh();
  EXPECT_EQ(t.currentValue(), 20);
  EXPECT_TRUE(t.running);
}

TEST(LanternTimeUtils, ClockTexts) {
  // 3725 is 1 * 3600 + 2 * 60 + 5. Clock hours do not wrap at 24, so 90000 seconds read 25 hours;
  // the days text splits whole days off instead, 93784 being 86400 + 7200 + 180 + 4.
  EXPECT_EQ(LanternTimeUtils::GetFormattedSecondsAsClock(3725), "01:02:05");
  EXPECT_EQ(LanternTimeUtils::GetFormattedSecondsAsClock(90000), "25:00:00");
  EXPECT_EQ(LanternTimeUtils::GetFormattedSecondsAsClock(0), "00:00:00");
  EXPECT_EQ(LanternTimeUtils::GetFormattedMilisecondsAsClock(3725000), "01:02:05");
  EXPECT_EQ(LanternTimeUtils::GetFormattedSecondsAsDays(93784), "01D:02:03:04");
  EXPECT_EQ(LanternTimeUtils::GetFormattedTimespanCustom(LanternDuration(3725.9), "{0}h {1}m {2:D3}s"), "1h 2m 005s");
  EXPECT_EQ(LanternTimeUtils::GetFormattedTimespanCustom(LanternDuration(61), "{3} {x} {0"), "{3} {x} {0");
}

TEST(LanternTimeUtils, StoredTimestampTextReadsBackExactly) {
  for (double v : {1767225600.0, 1767225600.123456789, 0.1, 1e-300}) {
    double back = 0;
    ASSERT_TRUE(LanternTimeUtils::TextToTimestamp(LanternTimeUtils::TimestampToText(v), back));
    EXPECT_EQ(back, v);
  }
  double out = 5;
  // Text after the number, overflow and not-a-number are refused too, and a refusal must leave the
  // caller's value alone.
  for (const char* bad : {"", "abc", "12,5", "1e999", "nan", "12 "}) {
    EXPECT_FALSE(LanternTimeUtils::TextToTimestamp(bad, out)) << bad;
    EXPECT_EQ(out, 5);
  }
}

}  // namespace
}  // namespace castra
