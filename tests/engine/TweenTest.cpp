/*
 * Checks the easing curves as plain functions, then the tweens that use them, by stepping a test
 * world frame by frame and reading the objects' state. A tween takes a slot in a pool of limited
 * size and is reached through a handle, which goes invalid when the tween finishes or is
 * cancelled. Each frame's pass advances the running tweens, calls their update callbacks and
 * completes those whose time is up. Much of what is checked concerns changes made in the middle of
 * this: objects destroyed, tweens cancelled or started from callbacks, slots reused and scenes
 * replaced.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Adds short ways to make a target and to run a stretch of time in whole frames; the world, the
// log and the stepping come from the base class.
class TweenTest : public castra::test::TestWorld {
 protected:
  GameObject* Obj(const char* name = "Target") { return world.CreateObject(name); }
  float ScaleX(GameObject* go) { return go->transform().localScale().x; }
  // Frames of 0.25 s: exact in binary and under the longest frame the engine allows.
  void Secs(float s) { Run(static_cast<int>(s / 0.25f + 0.5f), 0.25f); }
};

// One sample of a curve: the eased value expected at progress t.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Reference values worked out from each curve's formula by hand.
TEST(EaseTest, CurvesMatchTheirFormulas) {
  // Three examples: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. InBounce mirrors OutBounce, so at 0.5
  // it is 1 - 0.765625 = 0.234375. InOutBounce at 0.25 is half of InBounce at 0.5, which gives
  // 0.1171875. The Back, Elastic, Spring and Punch rows include values outside 0 to 1 or away from
  // a steady rise, so results must not be clamped.
  const EasePoint points[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.75f, 0.984375f},
      {Ease::InCirc, 0.5f, 0.13397460f},  {Ease::OutCirc, 0.5f, 0.86602540f},
      {Ease::InOutCirc, 0.25f, 0.06698730f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.09968184f}, {Ease::InOutBack, 0.75f, 1.09968184f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.25f, 0.01196944f},
      {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::Spring, 0.5f, 1.05101580f},
      {Ease::Punch, 0.075f, 0.59460356f}, {Ease::Punch, 0.15f, 0.0f},
  };
  for (const auto& p : points)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-5f) << ToString(p.ease) << " at " << p.t;

  // Visits each curve by its number, which needs the enumerators to run from 0 without gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0.0f, 1e-6f) << ToString(e);
    // Punch swings out and returns to where it began, so it ends at 0 where the others end at 1.
    EXPECT_NEAR(EaseValue(e, 1), e == Ease::Punch ? 0.0f : 1.0f, 1e-6f) << ToString(e);
    // Out of range and NaN progress are clamped.
    EXPECT_EQ(EaseValue(e, -3), EaseValue(e, 0)) << ToString(e);
    EXPECT_EQ(EaseValue(e, 7), EaseValue(e, 1)) << ToString(e);
    // NaN compares false with everything, so an ordinary range check can let it through; it has to
    // count as progress 0.
    EXPECT_EQ(EaseValue(e, std::nanf("")), EaseValue(e, 0)) << ToString(e);
    Ease parsed{};
    // The name given by ToString must parse back to the same curve.
    EXPECT_TRUE(ParseEase(ToString(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  Ease e{};
  // Names with the "ease" prefix and a small first letter are understood as well.
  EXPECT_TRUE(ParseEase("easeOutBounce", e));
  EXPECT_EQ(e, Ease::OutBounce);
  EXPECT_FALSE(ParseEase("sideways", e));
}

TEST_F(TweenTest, ScalesOverItsTimeAndCompletesOnce) {
  GameObject* go = Obj();
  int done = 0;
  // The setters return the handle, so options can be chained onto the call that starts the tween.
  auto h = Tween::Scale(go, {3, 3, 1}, 0.5f).SetOnComplete([&] { ++done; });
  EXPECT_TRUE(h.valid());
  Step(0.25f);
  EXPECT_FLOAT_EQ(ScaleX(go), 2.0f);  // from 1, linear by default
  Step(0.25f);
  EXPECT_FLOAT_EQ(ScaleX(go), 3.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(h.valid());
  // More frames after the end must not call the completion again.
  Run(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

// Two equal moves differ only in whether they follow the game's time scale, so any gap between
// them comes from that.
TEST_F(TweenTest, UnscaledTimeRunsWhileTheGameIsFrozen) {
  GameObject* ui = Obj("Ui");
  GameObject* battle = Obj("Battle");
  Tween::MoveLocal(ui, {10, 0, 0}, 1.0f).SetIgnoreTimeScale(true);
  Tween::MoveLocal(battle, {10, 0, 0}, 1.0f);
  Time::SetTimeScale(0);
  // Ten frames of 0.05 s: the unscaled move gets half its second while the other gets none.
  RunSeconds(0.5f, 0.05f);
  EXPECT_NEAR(ui->transform().localPosition().x, 5.0f, 1e-4f);
  EXPECT_EQ(battle->transform().localPosition().x, 0.0f);
  Time::SetTimeScale(2);
  Step(0.25f);  // 0.5 s of game time
  EXPECT_NEAR(battle->transform().localPosition().x, 5.0f, 1e-4f);
  // This one counts only the real 0.25 s, so it stands at 0.75 of its way whatever the scale.
  EXPECT_NEAR(ui->transform().localPosition().x, 7.5f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  GameObject* go = Obj();
  Tween::MoveLocal(go, {10, 0, 0}, 1.0f).SetDelay(0.5f);
  Step(0.25f);
  go->transform().SetLocalPosition({6, 0, 0});  // moved during the delay
  Step(0.25f);
  // The delay ends exactly here with no time left over, so the object still stands where it was
  // put.
  EXPECT_EQ(go->transform().localPosition().x, 6.0f);
  Secs(0.5f);
  // Half way from 6 to 10. A start read when the tween was created would give 5.
  EXPECT_NEAR(go->transform().localPosition().x, 8.0f, 1e-4f);
  // The time left over from the delay counts: 0.3 s of delay, then 0.2 s of tween.
  GameObject* b = Obj("B");
  // After the first 0.25 s frame 0.05 s of delay remains. The second frame uses that up and gives
  // the other 0.2 s to the move, hence 2 of 10.
  Tween::MoveLocal(b, {10, 0, 0}, 1.0f).SetDelay(0.3f);
  Secs(0.5f);
  EXPECT_NEAR(b->transform().localPosition().x, 2.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsPingPongClampAndForever) {
  GameObject* pp = Obj("PingPong");
  GameObject* clamp = Obj("Clamp");
  GameObject* forever = Obj("Forever");
  int ppDone = 0, clampDone = 0, foreverDone = 0;
  // One ping-pong loop is the way out and the way back, so this takes 2 s and ends at the start.
  // The clamp loop counts plays of 1 s, each beginning again from the start, and a ping-pong
  // without a count never completes.
  Tween::MoveLocal(pp, {10, 0, 0}, 1.0f).SetLoopPingPong(1).SetOnComplete([&] { ++ppDone; });
  Tween::MoveLocal(clamp, {10, 0, 0}, 1.0f).SetLoopClamp(3).SetOnComplete([&] { ++clampDone; });
  Tween::MoveLocal(forever, {10, 0, 0}, 1.0f).SetLoopPingPong().SetOnComplete([&] { ++foreverDone; });

  Secs(0.5f);
  EXPECT_NEAR(pp->transform().localPosition().x, 5, 1e-4f);
  Secs(1.0f);  // 1.5 s: half way back
  EXPECT_NEAR(pp->transform().localPosition().x, 5, 1e-4f);
  EXPECT_NEAR(clamp->transform().localPosition().x, 5, 1e-4f);  // second play, restarted
  EXPECT_EQ(ppDone, 0);
  Secs(0.5f);  // 2 s: back at the start, done
  EXPECT_EQ(pp->transform().localPosition().x, 0);
  EXPECT_EQ(ppDone, 1);
  Secs(1.0f);  // 3 s: third play ends
  EXPECT_EQ(clamp->transform().localPosition().x, 10);
  EXPECT_EQ(clampDone, 1);

  RunSeconds(20.25f, 0.25f);  // 23.25 s: a quarter along a way back
  // A round trip takes 2 s, and 23.25 s is eleven of them plus 1.25 s: 0.25 s into the way back,
  // at 10 - 2.5.
  EXPECT_NEAR(forever->transform().localPosition().x, 7.5f, 1e-3f);
  EXPECT_EQ(foreverDone, 0);
  EXPECT_EQ(Tween::RunningCount(), 1);
  EXPECT_EQ(ppDone, 1);
  EXPECT_EQ(clampDone, 1);
}

// Cancelling by target stops both of A's tweens and leaves B's running, which is then cancelled
// through its handle.
TEST_F(TweenTest, CancelByTargetAndByHandle) {
  GameObject* a = Obj("A");
  GameObject* b = Obj("B");
  int done = 0;
  Tween::Scale(a, {2, 2, 2}, 1).SetOnComplete([&] { ++done; });
  Tween::MoveLocal(a, {1, 0, 0}, 1).SetOnComplete([&] { ++done; });
  auto hb = Tween::Scale(b, {2, 2, 2}, 2).SetOnComplete([&] { ++done; });
  Secs(0.5f);
  EXPECT_TRUE(Tween::IsTweening(a));
  EXPECT_EQ(Tween::CancelAll(a), 2);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_EQ(done, 0);
  // A cancelled tween leaves its target where it had got to: it neither jumps to the end nor goes
  // back.
  float stopped = ScaleX(a);
  Secs(0.5f);
  EXPECT_EQ(ScaleX(a), stopped);
  // Asked for explicitly, the completion callback does run on a cancel, and just once: the second
  // cancel finds no tween and returns false.
  EXPECT_TRUE(hb.Cancel(/*callOnComplete*/ true));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(hb.Cancel());
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, TargetOrOwnerDestroyedMidTweenEndsSilently) {
  GameObject* go = Obj("Dies");
  GameObject* keeper = Obj("Keeper");
  auto* img = ui::UIBuilder::CreateImage("Img", nullptr);
  int done = 0, updates = 0;
  Tween::Scale(go, {2, 2, 2}, 1).SetOnComplete([&] { ++done; }).SetOnUpdate([&](float) { ++updates; });
  Tween::Alpha(img, 0, 1).SetOnComplete([&] { ++done; });
  // Owned by a component that goes while its object stays.
  auto* owner = keeper->AddComponent<ui::CanvasGroup>();
  // The target outlives the tween here. Only the owner is destroyed, and that alone must end it.
  Tween::Scale(keeper, {2, 2, 2}, 1).SetOwner(owner).SetOnComplete([&] { ++done; });
  Step(0.25f);
  EXPECT_EQ(updates, 1);
  world.Destroy(go);
  world.Destroy(img);  // the image component only
  world.Destroy(owner);
  Step(0.25f);  // freed at this frame's end
  EXPECT_EQ(Tween::RunningCount(), 0);
  Run(60);
  EXPECT_EQ(done, 0);
  // The second update belongs to the frame in which the object was already marked for destruction
  // but not yet freed.
  EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, ACallbackThatDestroysItsTargetOrCancelsItself) {
  GameObject* a = Obj("A");
  GameObject* b = Obj("B");
  // Declared ahead of the tween because the callback captures it by reference. The callback first
  // runs in Step, when the handle has been assigned.
  TweenHandle hb;
  int after = 0;
  // The target is freed inside the callback, so the pass must not touch it once the call returns.
  Tween::Scale(a, {2, 2, 2}, 1).SetOnUpdate([&](float) { world.DestroyImmediate(a); });
  hb = Tween::Scale(b, {2, 2, 2}, 1).SetOnUpdate([&](float) {
    hb.Cancel();
    // Runs after the tween has cancelled itself and still uses the captures, so the callback must
    // stay alive until it returns.
    ++after;
  });
  Step(0.1f);
  Step(0.1f);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, AReusedSlotIsResetWhole) {
  // With a single slot, the second tween has to take the one the first gave up.
  ASSERT_TRUE(Tween::SetMaxTweens(1));
  GameObject* go = Obj();
  int oldDone = 0, newDone = 0;
  auto old = Tween::MoveLocal(go, {10, 0, 0}, 1)
                 .SetEase(Ease::OutBack)
                 .SetLoopPingPong()
                 .SetDelay(0.5f)
                 .SetIgnoreTimeScale(true)
                 .SetFrom(Vec3{5, 5, 5})
                 .SetOnComplete([&] { ++oldDone; })
                 .SetOnUpdate([&](float) { ++oldDone; });
  // 0.1 s past the delay, enough for one update.
  Step(0.6f);
  ASSERT_TRUE(old.Cancel());
  // Back to the origin, so that the new tween reads 0 as its start.
  go->transform().SetLocalPosition({});
  auto fresh = Tween::MoveLocal(go, {10, 0, 0}, 1).SetOnComplete([&] { ++newDone; });
  ASSERT_TRUE(fresh.valid());
  EXPECT_FALSE(old.valid());
  EXPECT_FALSE(old.Cancel());  // the old handle can't reach the new tween
  EXPECT_TRUE(fresh.valid());
  Time::SetTimeScale(0.5f);
  Secs(1.0f);  // scaled: half way, no delay, linear, from where it stood
  // One real second at half scale is 0.5 s of tween. Each option left over from the old tween
  // would spoil this: ignoring the time scale would finish the move, the delay would hold it at 0,
  // and OutBack would overshoot.
  EXPECT_NEAR(go->transform().localPosition().x, 5, 1e-4f);
  // An old start of {5, 5, 5} would leave y at 2.5 here.
  EXPECT_EQ(go->transform().localPosition().y, 0);
  Secs(1.0f);
  EXPECT_EQ(go->transform().localPosition().x, 10);
  EXPECT_EQ(newDone, 1);
  EXPECT_EQ(oldDone, 1);  // its one update before the cancel
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, AFullPoolRefusesAndLogsOnce) {
  GameObject* go = Obj();
  EXPECT_EQ(Tween::MaxTweens(), 500);
  std::vector<TweenHandle> hs;
  // The durations rise by 0.01 s from 1 s, so after one second exactly one tween has ended and one
  // slot is free.
  for (int i = 0; i < 500; ++i) hs.push_back(Tween::Value(go, 0, 1, 1 + i * 0.01f, [](float) {}));
  EXPECT_EQ(Tween::RunningCount(), 500);
  // A refused tween still returns a handle, and the setters on it must do nothing; a completion
  // callback that was kept and called would fail the test.
  auto refused = Tween::Scale(go, {2, 2, 2}, 1).SetEase(Ease::OutBack).SetOnComplete([] { FAIL(); });
  auto refused2 = Tween::Scale(go, {2, 2, 2}, 1);
  EXPECT_FALSE(refused.valid());
  EXPECT_FALSE(refused2.valid());
  EXPECT_EQ(refused.id(), 0u);
  int lines = 0;
  for (auto& l : log.lines) lines += l.second.find("tween slots are in use") != std::string::npos;
  // Two refusals in a row, one line.
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(Tween::RunningCount(), 500);
  Secs(1.0f);  // the first one ends
  EXPECT_EQ(Tween::RunningCount(), 499);
  // Takes the one free slot, so the next call is refused again.
  EXPECT_TRUE(Tween::Scale(go, {2, 2, 2}, 1).valid());
  EXPECT_FALSE(Tween::Scale(go, {2, 2, 2}, 1).valid());
  engine::Log::FlushRepeats();  // the same line again is only counted until then
  lines = 0;
  for (auto& l : log.lines) lines += l.second.find("tween slots are in use") != std::string::npos;
  EXPECT_EQ(lines, 2);  // full again after having had room
  EXPECT_FALSE(Tween::SetMaxTweens(10));  // not while tweens run
}

TEST_F(TweenTest, ATweenStartedFromACallbackWaitsForTheNextFrame) {
  GameObject* go = Obj();
  Tween::MoveLocal(go, {1, 0, 0}, 0.5f).SetOnComplete([&] { Tween::Scale(go, {3, 3, 3}, 1); });
  Secs(0.5f);
  // The move ended in the second frame, and its callback started the scaling there. Time from that
  // same frame would have put the scale at 1.5.
  EXPECT_EQ(ScaleX(go), 1.0f);
  Secs(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(go), 2.0f);
}

// The same when the new tween lands in a freed slot that the pass has yet to visit.
TEST_F(TweenTest, ATweenStartedFromACallbackIntoAFreedSlotGetsNoTimeInThatPass) {
  GameObject* go = Obj();
  GameObject* other = Obj("Other");
  std::vector<float> seen;
  // The order of creation sets up the slots: the move first, then the short tween whose slot falls
  // free, then the long one. When the move completes, the pass is still ahead of the freed slot
  // and will come to it in the same frame.
  Tween::MoveLocal(go, {1, 0, 0}, 0.5f).SetOnComplete([&] {
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); });
  });
  Tween::Scale(other, {2, 2, 2}, 0.25f);  // ends first and frees the slot after the move's
  Tween::Scale(other, {5, 5, 5}, 4.0f);   // keeps the pass reaching past it
  Secs(0.25f);
  Secs(0.25f);  // the move ends; its callback starts the value tween in the freed slot
  EXPECT_TRUE(seen.empty());
  Secs(0.25f);
  ASSERT_EQ(seen.size(), 1u);
  // A single frame's 0.25 s of a one-second tween. Had the pass that started it counted too, this
  // would be 0.5.
  EXPECT_FLOAT_EQ(seen[0], 0.25f);
}

TEST_F(TweenTest, ValuesPathsAndColours) {
  GameObject* go = Obj();
  // Starts outside the range 10 to 20, so a callback that never ran can't pass for a value.
  float f = -1;
  Color c{};
  Tween::Value(go, 10.0f, 20.0f, 1, [&](float v) { f = v; });
  Tween::Value(go, Color{1, 1, 1, 1}, Color{0, 0, 0, 0}, 1, [&](Color v) { c = v; });
  GameObject* path = Obj("Path");
  Tween::MovePath(path, {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, 1);
  GameObject* bez = Obj("Bezier");
  // Four points make one cubic curve: a start, two control points and an end.
  Tween::MoveBezier(bez, {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, 1);
  auto* canvas = ui::UIBuilder::CreateCanvas("Canvas");
  auto* img = ui::UIBuilder::CreateImage("Img", canvas->gameObject());
  auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
  Tween::Color(img->gameObject(), Color{0, 0, 1, 1}, 1);
  Tween::Alpha(canvas->gameObject(), 0.0f, 1);  // the canvas group, which is there
  Secs(0.5f);
  EXPECT_FLOAT_EQ(f, 15);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  Vec3 p = path->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4f);  // the middle point is on the path
  EXPECT_NEAR(p.y, 10, 1e-4f);
  Vec3 q = bez->transform().position();
  EXPECT_NEAR(q.x, 5, 1e-4f);
  // At the middle a cubic weighs its points 1, 3, 3, 1 over 8: x is (30 + 10) / 8 = 5 and y is (30
  // + 30) / 8 = 7.5.
  EXPECT_NEAR(q.y, 7.5f, 1e-4f);
  // Red has gone half way from 1 to 0, while blue began at its goal and stays there.
  EXPECT_FLOAT_EQ(img->color.r, 0.5f);
  EXPECT_FLOAT_EQ(img->color.b, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  Secs(0.5f);
  // Compared exactly: the last frame must land on the end point itself, with no rounding left
  // over.
  EXPECT_EQ(path->transform().position(), (Vec3{20, 0, 0}));
  EXPECT_EQ(bez->transform().position(), (Vec3{10, 0, 0}));
  // Malformed paths are refused with a line.
  EXPECT_FALSE(Tween::MoveBezier(bez, {{0, 0, 0}, {1, 1, 1}}, 1).valid());
  EXPECT_FALSE(Tween::MovePath(path, {{0, 0, 0}}, 1).valid());
  EXPECT_FALSE(Tween::Color(go, Color{}, 1).valid());  // nothing to colour
}

TEST_F(TweenTest, TweensEndWithTheirScene) {
  world.scenes().Register("Next", [] {});
  GameObject* keep = Obj("Keep");
  keep->SetDontDestroyOnLoad(true);
  int calls = 0;
  // With no target there is no object whose destruction could end this tween, so the change of
  // scene has to do it.
  Tween::Value(nullptr, 0.0f, 1.0f, 10, [&](float) { ++calls; });
  Tween::Scale(Obj("Goes"), {2, 2, 2}, 10);
  Tween::Scale(keep, {2, 2, 2}, 10);
  Step(0.1f);
  // The change takes effect during the next Step, after that frame's tweens have run, which is why
  // the targetless tween still gets a second call and no third.
  world.scenes().LoadScene("Next");
  Step(0.1f);
  // Only the tween of the object marked to outlive the scene is left.
  EXPECT_EQ(Tween::RunningCount(), 1);
  EXPECT_TRUE(Tween::IsTweening(keep));
  Step(0.1f);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, RotateAroundTurnsFromWhereItStands) {
  GameObject* go = Obj();
  go->transform().SetLocalEulerAngles({0, 0, 30});
  Tween::RotateAround(go, {0, 0, 1}, 90, 1).SetEase(Ease::InOutSine);
  Secs(1.0f);
  // The angle is added to the 30 degrees it started with: 30 + 90. The easing shapes the way there
  // and does not change the end.
  EXPECT_NEAR(go->transform().localEulerAngles().z, 120, 1e-3f);
}

}  // namespace
