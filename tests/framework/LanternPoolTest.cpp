/*
 * Checks how a pool component hands out, takes back and limits its members. GetInstance prefers a
 * deactivated member, then makes a new one through the factory while the cap allows it; at the cap
 * it returns null or, with fifo set, hands out the oldest member again. There is no call for
 * giving a member back: deactivating its game object frees it. The fixture counts factory calls,
 * which tells a reused member from a fresh one.
 */
#include "framework/LanternPool.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class Pool : public test::TestWorld {
 protected:
  // A max of -1 sets no limit, and 0 allows no member at all. The factory counts its calls in the
  // fixture.
  LanternPool* MakePool(int32_t max, bool fifo) {
    auto* p = world.CreateObject("pool")->AddComponent<LanternPool>(
        [this] {
          ++made;
          return world.CreateObject("member");
        },
        max, fifo);
    return p;
  }
  static void Hide(PoolInstance* m) { m->gameObject()->SetActive(false); }
  int made = 0;
};

TEST_F(Pool, CappedWithoutReuseRefusesWhenAllAreInUse) {
  auto* pool = MakePool(2, false);  // used before its first frame
  ASSERT_NE(pool->GetInstance(true), nullptr);
  ASSERT_NE(pool->GetInstance(true), nullptr);
  EXPECT_EQ(pool->GetInstance(true), nullptr);
  EXPECT_EQ(made, 2);
}

TEST_F(Pool, CappedWithReuseHandsOutTheOldestAgain) {
  auto* pool = MakePool(2, true);
  PoolInstance* first = pool->GetInstance(true);
  // Moves the clock on between the two calls, so the members get different times and "oldest" has
  // one clear answer.
  Step();
  PoolInstance* second = pool->GetInstance(true);
  Step();
  const float before = first->lastInstancedTime;
  EXPECT_EQ(pool->GetInstance(true), first);
  EXPECT_GT(first->lastInstancedTime, before);  // handed out with a new time
  Step();
  // Being handed out again made the first member the youngest, so the second is now the oldest and
  // reuse goes round in turn.
  EXPECT_EQ(pool->GetInstance(true), second);
  EXPECT_EQ(made, 2);
}

TEST_F(Pool, DeactivatedMembersComeBackInOrderOfDeactivation) {
  auto* pool = MakePool(-1, false);
  PoolInstance* a = pool->GetInstance(true);
  PoolInstance* b = pool->GetInstance(true);
  // Hidden in the reverse of their creation order, so the results below can come only from the
  // order of deactivation.
  Hide(b);
  Hide(a);
  EXPECT_EQ(pool->GetInstance(true), b);
  EXPECT_EQ(pool->GetInstance(false), a);
  EXPECT_FALSE(a->gameObject()->activeSelf());  // not activated when not asked
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool->MemberCount(), 2);
}

TEST_F(Pool, AMemberDeactivatedTwiceIsHandedOutOnce) {
  auto* pool = MakePool(-1, false);
  PoolInstance* a = pool->GetInstance(true);
  Hide(a);
  a->gameObject()->SetActive(true);  // someone shows it without asking the pool
  // Must not enter the member in the free list a second time, or both calls below would return it
  // to two users.
  Hide(a);
  EXPECT_EQ(pool->FreeCount(), 1);
  EXPECT_EQ(pool->GetInstance(true), a);
  EXPECT_NE(pool->GetInstance(true), a);
}

TEST_F(Pool, SizeZeroNeverMakesAMember) {
  // With fifo set there is still no oldest member to fall back on, so both modes have to give
  // null.
  for (bool fifo : {false, true}) {
    auto* pool = MakePool(0, fifo);
    EXPECT_EQ(pool->GetInstance(true), nullptr);
  }
  EXPECT_EQ(made, 0);
}

TEST_F(Pool, DestroyedMembersAreNeverHandedOutAgain) {
  auto* pool = MakePool(2, true);
  PoolInstance* a = pool->GetInstance(true);
  PoolInstance* b = pool->GetInstance(true);
  // Hidden first, so that the member is waiting in the free list when it is destroyed.
  Hide(a);
  world.DestroyImmediate(a->gameObject());  // destroyed while free
  PoolInstance* c = pool->GetInstance(true);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(made, 3);  // a new member; the destroyed one left room under the cap

  world.Destroy(b->gameObject());  // destroyed while in use, at the end of the frame
  Step();
  PoolInstance* d = pool->GetInstance(true);  // not b: a fresh member
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(pool->MemberCount(), 2);
  // The members c and d fill the cap of 2, and c was handed out a frame before d.
  EXPECT_EQ(pool->GetInstance(true), c);  // full: the oldest living member
}

TEST_F(Pool, TemplateByResourcePathAndAFailingTemplate) {
  engine::Resources::RegisterFactory("Test/PoolBall", [](engine::GameObject* parent) {
    return engine::World::Current().CreateObject("ball", parent);
  });
  auto* pool = world.CreateObject("pool")->AddComponent<LanternPool>(LanternPool::FromResource("Test/PoolBall"));
  PoolInstance* m = pool->GetInstance(true);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "ball");
  EXPECT_EQ(m->pool.get(), pool);

  auto* broken = world.CreateObject("pool2")->AddComponent<LanternPool>(LanternPool::FromResource("Test/Missing"));
  // A template that yields no object gives null and a log line, so the caller has to check the
  // result even without a cap.
  EXPECT_EQ(broken->GetInstance(true), nullptr);
  EXPECT_TRUE(log.Contains("made no object"));
  // The factories are registered through static calls and would otherwise still be there for later
  // tests.
  engine::Resources::ClearFactories();
}

}  // namespace
}  // namespace castra
