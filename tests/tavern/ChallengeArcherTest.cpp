// The archer: aim by touch height, the draw, the shake and the involuntary shot; arrows in
// flight, what they hit and how much it hurts; the camera's fit.
#include <cmath>

#include "engine/LineRenderer.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "tavern/ChallengeArrowBehaviour.h"
#include "tavern/ChallengeArrowReciever.h"
#include "tavern/ChallengeCameraHandler.h"
#include "tavern/ChallengeEnemyBehaviour.h"
#include "tavern/ChallengeSiegeCriticalSetup.h"
#include "MinigameFixture.h"

namespace castra::test {
namespace {

using engine::Input;

// Adds two helpers to the minigame fixture: one gives a bow that is ready to draw, the other finds
// an arrow that was shot. The tests inject a touch and then step the world, because the archer
// reacts to it during a frame.
class ChallengeArcherTest : public MinigameTest {
 protected:
  // Waits out the first reload so the bow is notched.
  ChallengeArcherBehaviour* ReadyArcher() {
    LoadRun();
    manager()->waveTotalUnits = 1000;  // no wave end during the test
    RunSeconds(1.2f);
    return archer();
  }
  ChallengeArrowBehaviour* LastArrow() {
    auto arrows = world.FindObjectsOfType<ChallengeArrowBehaviour>();
    // Takes the end of the list the world returns, or null when no arrow is in the scene, so
    // callers assert on it first.
    return arrows.empty() ? nullptr : arrows.back();
  }
};

TEST_F(ChallengeArcherTest, AimFollowsTheTouchHeight) {
  ChallengeArcherBehaviour* a = ReadyArcher();
  struct Case {
    float height;
    bool inverted;
    float angle;
  };
  // The angle runs linearly over 55 degrees, from -40 at height 0 to 15 at height 1, so half
  // height gives -40 + 27.5 = -12.5. Inverting swaps the two ends.
  const Case cases[] = {{0, false, -40}, {0.5f, false, -12.5f}, {1, false, 15}, {1, true, -40}, {0, true, 15}};
  for (const Case& c : cases) {
    ChallengeGameManager::invertInput(c.inverted);
    a->AimFrom(AtHeight(c.height));
    EXPECT_FLOAT_EQ(a->archerAngle(), c.angle) << c.height << (c.inverted ? " inverted" : "");
  }
}

TEST_F(ChallengeArcherTest, AQuickTapFiresAWeakArrowWithTheLeastDamage) {
  ChallengeArcherBehaviour* a = ReadyArcher();
  ASSERT_TRUE(a->arrowNotched());
  int started = 0;
  // Registered before the touch, so the count covers the whole draw and shows that it starts once.
  a->onBowStart.AddCallback([&] { ++started; });
  Input::InjectTouchDown(0, AtHeight(0.5f));
  Step();
  EXPECT_NEAR(a->arrowPower, 0.1f, 1e-5);  // the floor of the draw
  EXPECT_EQ(started, 1);
  // The release comes one frame after the press, so the draw has had no time to rise above its
  // floor.
  Input::InjectTouchUp(0, AtHeight(0.5f));
  Step();
  ChallengeArrowBehaviour* arrow = LastArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->damage, 0.3f);
  EXPECT_TRUE(a->reloading);
  EXPECT_EQ(a->arrowPower, 0);
}

TEST_F(ChallengeArcherTest, AReleaseDuringTheReloadIsQueuedUntilANewTouch) {
  ChallengeArcherBehaviour* a = ReadyArcher();
  Input::InjectTouchDown(0, AtHeight(0.5f));
  Step();
  Input::InjectTouchUp(0, AtHeight(0.5f));
  Step();
  ASSERT_EQ(a->arrowsFired, 1);
  // This second tap comes right after the first shot, with no wait for the reload as in
  // ReadyArcher.
  Input::InjectTouchDown(0, AtHeight(0.5f));  // draws during the reload: nothing happens
  Step();
  Input::InjectTouchUp(0, AtHeight(0.5f));
  Step();
  EXPECT_TRUE(a->arrowShotQueued);
  EXPECT_EQ(a->arrowsFired, 1);
  Input::InjectTouchDown(0, AtHeight(0.5f));  // a new touch clears the queue
  Step();
  EXPECT_FALSE(a->arrowShotQueued);
}

TEST_F(ChallengeArcherTest, FullDrawShakesAfterFiveSecondsAndGoesOffBetweenSixAndEight) {
  ChallengeArcherBehaviour* a = ReadyArcher();
  bool involuntary = false;
  float heldAt = -1;
  // The hold counter is read inside the callback, so heldAt is its value at the moment of the
  // shot. If no shot comes, heldAt stays at -1 and the lower bound fails too.
  a->onBowFired.AddCallback([&](bool accidental) {
    involuntary = accidental;
    heldAt = a->arrowHoldCounter;
  });
  // The touch is never lifted in this test, so a shot can only be the involuntary one.
  Input::InjectTouchDown(0, AtHeight(0.5f));
  RunSeconds(1.0f);  // full power
  ASSERT_TRUE(a->arrowFullPower());
  // The touch has now lasted 5.9 s. With about 1 s spent on the draw, the hold is still just under
  // 5 s and the bar must be at rest; the next 0.3 s take it past 5.
  RunSeconds(4.9f);
  EXPECT_EQ(a->powerBarTransform->anchoredPosition(), engine::Vec2(0, 0));
  RunSeconds(0.3f);
  EXPECT_NE(a->powerBarTransform->anchoredPosition(), engine::Vec2(0, 0));
  // This brings the touch to 9.2 s, a hold of about 8.2 s, which is past the latest moment the
  // shot may come.
  RunSeconds(3.0f);
  EXPECT_TRUE(involuntary);
  // The 0.04 s of slack is a little more than one frame (1/30 s, about 0.033), as the counter can
  // only be sampled once a frame.
  EXPECT_GE(heldAt, 6.0f - 0.04f);
  EXPECT_LE(heldAt, 8.0f + 0.04f);
}

// The shake moves the bar about its own place: the bar stays in the lower left corner, at
// rest and shaking, where the player looks for it.
TEST_F(ChallengeArcherTest, ThePowerBarKeepsItsCornerWhileTheBowIsDrawn) {
  ChallengeArcherBehaviour* a = ReadyArcher();
  // On the 1920x1080 screen the bar's centre must lie below x 480 and y 216. Only the centre is
  // tested, not the bar's edges.
  auto inCorner = [&] {
    const engine::Vec2 c = a->powerBarTransform->ScreenCenter();
    return c.x < 1920 * 0.25f && c.y < 1080 * 0.2f;
  };
  EXPECT_TRUE(inCorner()) << a->powerBarTransform->ScreenCenter().x << "," << a->powerBarTransform->ScreenCenter().y;
  Input::InjectTouchDown(0, AtHeight(0.5f));
  RunSeconds(5.5f);  // full draw, shaking
  EXPECT_TRUE(inCorner());
}

TEST_F(ChallengeArcherTest, PreviewShowsOnlyWhileNotchedAndAboveTheFloor) {
  ChallengeArcherBehaviour* a = ReadyArcher();
  EXPECT_FALSE(a->trayectoryLineRenderer->enabled());
  Input::InjectTouchDown(0, AtHeight(0.5f));
  Step();
  EXPECT_FALSE(a->trayectoryLineRenderer->enabled());  // 0.1: at the floor
  Step();
  EXPECT_TRUE(a->trayectoryLineRenderer->enabled());
  EXPECT_EQ(a->trayectoryLineRenderer->positionCount(), 10);
  // Point 3 is expected where the arrow would be after 0.3 s, at launch speed scaled by the draw.
  // No starting position is added, so the line's points are relative to its start.
  const engine::Vec2 p = ChallengeArcherBehaviour::FlightPosition(a->arrowVelocity * a->arrowPower, 9.81f, 0.3f);
  EXPECT_NEAR(a->trayectoryLineRenderer->GetPosition(3).x, p.x, 1e-4);
}

TEST_F(ChallengeArcherTest, ArrowsFlyTheBallisticCurveAndHitByBodyPart) {
  LoadRun();
  manager()->waveTotalUnits = 1000;
  // Places an arrow directly, without the archer, so each shot has an exact start, velocity and
  // damage. The start goes into both initialPosition and the transform so that the two agree.
  auto shootAt = [&](engine::Vec3 from, engine::Vec2 v, float damage) {
    engine::GameObject* go = engine::Resources::Instantiate(ChallengeArcherBehaviour::kArrowPath);
    auto* arrow = go->GetComponent<ChallengeArrowBehaviour>();
    arrow->initialPosition = from;
    arrow->velocity = v;
    arrow->damage = damage;
    go->transform().SetPosition(from);
    return arrow;
  };
  // In the open: the flight matches the formula.
  ChallengeArrowBehaviour* free = shootAt({-30, 20, 0}, {3, 4}, 1);
  RunSeconds(0.5f);
  // Uses the arrow's own flying time rather than 0.5, so a frame more or less doesn't matter. At
  // exactly 0.5 s the curve gives x = -30 + 1.5 = -28.5 and y = 20 + 2 - 1.23, about 20.77.
  const engine::Vec2 f = ChallengeArcherBehaviour::FlightPosition({3, 4}, 9.81f, free->arrowFlyingTime);
  EXPECT_NEAR(free->transform().position().x, -30 + f.x, 1e-3);
  EXPECT_NEAR(free->transform().position().y, 20 + f.y, 1e-3);

  struct Case {
    const char* zone;
    float y;
    float healthLeft;
    bool staggered;
  };
  // Each enemy starts with 2 health and takes an arrow of 0.5 damage. The body loses 0.5 (factor
  // 1), the head 1.0 (factor 2) and the legs 0.375 (factor 0.75).
  const Case cases[] = {{"Body", 1.2f, 1.5f, true}, {"Head", 1.8f, 1.0f, true}, {"Legs", 0.4f, 1.625f, true}};
  for (const Case& c : cases) {
    engine::GameObject* e = engine::Resources::Instantiate("Challenge/ChallengeEnemySoldierBase");
    e->transform().SetPosition({10, 0, 0});
    auto* enemy = e->GetComponent<ChallengeEnemyBehaviour>();
    auto data = std::make_shared<ChallengeEnemyData>();
    data->maxHealth = 2;
    // A speed of 0 keeps the target at x = 10, where the arrow is aimed.
    data->speed = 0;
    enemy->enemyData = data;
    Step();
    // The arrow has 2 units to cover at speed 10, so it arrives within 0.2 s and the 0.3 s run is
    // enough. By then it has dropped only about 0.1, which keeps it near the height of its zone.
    shootAt({8, c.y, 0}, {10, 0.5f}, 0.5f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(enemy->currentHealth, c.healthLeft) << c.zone;
    EXPECT_EQ(enemy->staggered(), c.staggered) << c.zone;
    // Removed at once, because the next case puts its enemy on the same spot.
    engine::DestroyImmediate(e);
  }
}

TEST_F(ChallengeArcherTest, CriticalPointsTakeAShareOfFullHealthOnce) {
  LoadRun();
  manager()->waveTotalUnits = 1000;
  engine::GameObject* e = engine::Resources::Instantiate("Challenge/ChallengeEnemySiege1");
  auto* enemy = e->GetComponent<ChallengeEnemyBehaviour>();
  auto data = std::make_shared<ChallengeEnemyData>();
  data->maxHealth = 10;
  data->speed = 0;
  enemy->enemyData = data;
  // Full health is 10 * 1.5 = 15, and the critical shares below are taken from that.
  enemy->dificulty = 1.5f;
  Step();
  auto* setup = e->GetComponent<ChallengeSiegeCriticalSetup>();
  int live = 0;
  ChallengeArrowReciever* point = nullptr;
  for (auto& p : setup->criticalPoints)
    if (p->activeSelf()) {
      ++live;
      // Ends up as the last live point; any of them would do, as each carries the same share.
      point = p->GetComponent<ChallengeArrowReciever>();
      EXPECT_FLOAT_EQ(point->hitDamageMultiplier, 0.34f);
    }
  EXPECT_EQ(live, 3);
  // The arrow's own 0.3 damage plays no part: the point takes 15 * 0.34 = 5.1 and leaves 9.9.
  // Three such hits make 15.3, enough to use up the full 15.
  point->ArrowHit(0.3f);
  EXPECT_FLOAT_EQ(enemy->currentHealth, 15 - 15 * 0.34f);
  EXPECT_FALSE(enemy->staggered());
  point->ArrowHit(1);  // spent
  EXPECT_FLOAT_EQ(enemy->currentHealth, 15 - 15 * 0.34f);

  auto seven = std::make_shared<ChallengeEnemyData>();
  // Asks for more points than can be lit: Setup stops at five.
  seven->criticalPoints = 7;
  setup->enemyData = seven;
  setup->Setup();
  int all = 0;
  for (auto& p : setup->criticalPoints) all += p->activeSelf();
  EXPECT_EQ(all, 5);
  // The share is one over the number of points. Three points use 0.34 instead of 0.333, so that
  // together they still reach full health.
  EXPECT_FLOAT_EQ(ChallengeSiegeCriticalSetup::ShareOf(5), 0.2f);
  EXPECT_FLOAT_EQ(ChallengeSiegeCriticalSetup::ShareOf(1), 1.0f);
  EXPECT_FLOAT_EQ(ChallengeSiegeCriticalSetup::ShareOf(2), 0.5f);
  EXPECT_FLOAT_EQ(ChallengeSiegeCriticalSetup::ShareOf(4), 0.25f);
}

TEST_F(ChallengeArcherTest, TheFieldOfViewFitsTheAspect) {
  struct Case {
    float aspect, fov;
  };
  // The view stays at 10 up to an aspect of 4:3 and at 7 from 2:1 on, and is linear between them:
  // 5:3 lies halfway, which gives 8.5. The first and last cases check that it is clamped beyond
  // both ends.
  for (const Case& c : {Case{1.0f, 10}, Case{4.0f / 3.0f, 10}, Case{5.0f / 3.0f, 8.5f}, Case{2, 7}, Case{2.4f, 7}})
    EXPECT_NEAR(ChallengeCameraHandler::FieldOfViewFor(c.aspect, 10, 7), c.fov, 1e-4) << c.aspect;
}

}  // namespace
}  // namespace castra::test
