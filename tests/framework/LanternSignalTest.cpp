/*
 * Checks that signals call their listeners in order of addition and stay correct when a listener
 * adds, removes, dispatches or destroys during a dispatch. A listener carries a count of calls:
 * endless, one or n. The rule behind the re-entrancy tests is that a pass covers the listeners
 * present at its start: one removed meanwhile is skipped, and one added meanwhile waits for the
 * next pass. A listener bound to a scene component drops out when that component is destroyed,
 * without unsubscribing, so those tests use a fixture with a world.
 */
#include "framework/LanternSignal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/LanternTypedSignal.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// Records who was called, in order.
struct Trace {
  std::vector<std::string> calls;
  // The lambda keeps a pointer to this Trace, which therefore has to be alive whenever the signal
  // dispatches. Keep the returned Callback if it is to be looked up or removed later.
  Callback<> Mark(const std::string& name) {
    return Callback<>([this, name] { calls.push_back(name); });
  }
};

TEST(LanternSignal, CountsForeverOnceAndN) {
  LanternSignal s;
  Trace t;
  s.AddCallback(t.Mark("forever"));
  s.AddSingleCallback(t.Mark("once"));
  // The count falls by one per dispatch, from 2 to 1 to none, so the third pass reaches only
  // "forever".
  s.AddCountedCallback(t.Mark("twice"), 2);
  s.Dispatch();
  s.Dispatch();
  s.Dispatch();
  EXPECT_EQ(t.calls, (std::vector<std::string>{"forever", "once", "twice",  // 1st
                                                "forever", "twice",          // 2nd
                                                "forever"}));                // 3rd
  // Used-up listeners leave the list instead of staying in it with nothing left to do.
  EXPECT_EQ(s.CallbackCount(), 1);
}

TEST(LanternSignal, CountedCallbackWithNoCountAddsNothing) {
  LanternSignal s;
  Trace t;
  Callback<> cb = t.Mark("x");
  s.AddCountedCallback(cb, 0);
  // A negative count is treated like zero and is not taken to mean "forever".
  s.AddCountedCallback(cb, -3);
  EXPECT_FALSE(s.HasCallback(cb));
  s.Dispatch();
  EXPECT_TRUE(t.calls.empty());
}

TEST(LanternSignal, RemoveFirstOrAllDuplicates) {
  Trace t;
  Callback<> a = t.Mark("a"), b = t.Mark("b");
  for (bool removeAll : {false, true}) {
    LanternSignal s;
    s.AddCallback(a);
    s.AddCallback(b);
    s.AddCallback(a);
    // The list is a, b, a. Removing the first leaves b, a, while removing the last would leave a,
    // b, so the order of calls shows which one went.
    s.RemoveCallback(a, removeAll);
    t.calls.clear();
    s.Dispatch();
    if (removeAll)
      EXPECT_EQ(t.calls, (std::vector<std::string>{"b"}));
    else
      EXPECT_EQ(t.calls, (std::vector<std::string>{"b", "a"}));  // only the first went
    EXPECT_EQ(s.HasCallback(a), !removeAll);
  }
  LanternSignal empty;
  empty.RemoveCallback(a);  // absent: nothing happens
  empty.Dispatch();
}

TEST(LanternSignal, CallbackRemovingItselfDuringItsCall) {
  LanternSignal s;
  int calls = 0;
  Callback<> self;
  // Captures the variable by reference and is assigned to it afterwards, so when it runs it finds
  // the finished Callback, equal to the one that was added.
  self = Callback<>([&] {
    ++calls;
    // Drops the signal's hold on the very function that is running, which must still be able to
    // return normally.
    s.RemoveCallback(self);
  });
  s.AddCallback(self);
  s.Dispatch();
  s.Dispatch();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.HasCallback(self));

  LanternTypedSignal<int> typed;
  int sum = 0;
  Callback<int> typedSelf;
  typedSelf = Callback<int>([&](int v) {
    sum += v;
    typed.RemoveCallback(typedSelf);
  });
  typed.AddCallback(typedSelf);
  typed.Dispatch(5);
  // The listener left during the first dispatch, so 7 is not added and the sum stays 5.
  typed.Dispatch(7);
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(typed.CallbackCount(), 0);
}

TEST(LanternSignal, RemovalDuringDispatchSkipsTheRemovedAndReachesTheRest) {
  LanternSignal s;
  Trace t;
  Callback<> second = t.Mark("second"), third = t.Mark("third");
  s.AddCallback([&] {
    t.calls.push_back("first");
    s.RemoveCallback(second);
  });
  s.AddCallback(second);
  s.AddCallback(third);
  s.Dispatch();
  EXPECT_EQ(t.calls, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(s.CallbackCount(), 2);

  // Removing every listener from inside the first call stops the pass.
  LanternSignal all;
  t.calls.clear();
  all.AddCallback([&] {
    t.calls.push_back("clearer");
    // This takes out the running listener as well, so the second dispatch finds an empty list and
    // "clearer" appears only once.
    all.RemoveAllCallbacks();
  });
  all.AddCallback(t.Mark("later"));
  all.Dispatch();
  all.Dispatch();
  EXPECT_EQ(t.calls, (std::vector<std::string>{"clearer"}));
}

TEST(LanternSignal, AddedDuringDispatchJoinsFromTheNextOne) {
  LanternSignal s;
  Trace t;
  bool added = false;
  s.AddCallback([&] {
    t.calls.push_back("adder");
    // Limits the additions to the first pass; without the flag the second dispatch would add forty
    // more and the counts below would not hold.
    if (!added) {
      added = true;
      // Enough additions to have grown any vector in place.
      for (int i = 0; i < 40; ++i) s.AddSingleCallback(t.Mark("new" + std::to_string(i)));
    }
  });
  s.AddCallback(t.Mark("old"));
  s.Dispatch();
  EXPECT_EQ(t.calls, (std::vector<std::string>{"adder", "old"}));
  // Two original listeners and forty new ones: additions are counted at once, although none of
  // them has been called yet.
  EXPECT_EQ(s.CallbackCount(), 42);
  t.calls.clear();
  s.Dispatch();
  ASSERT_EQ(t.calls.size(), 42u);
  EXPECT_EQ(t.calls[0], "adder");
  EXPECT_EQ(t.calls[1], "old");
  EXPECT_EQ(t.calls[2], "new0");  // order of addition
  EXPECT_EQ(t.calls[41], "new39");
}

TEST(LanternSignal, AddedAndRemovedWithinOneDispatchNeverRuns) {
  LanternSignal s;
  Trace t;
  Callback<> late = t.Mark("late");
  s.AddCallback([&] {
    s.AddCallback(late);
    // A listener added during the pass is already visible to HasCallback, and the removal after it
    // has to find it in the same place.
    EXPECT_TRUE(s.HasCallback(late));
    s.RemoveCallback(late);
  });
  s.Dispatch();
  // Repeats the add and the remove. If one of the pair were lost, the late listener would run now
  // or the count would rise above 1.
  s.Dispatch();
  EXPECT_TRUE(t.calls.empty());
  EXPECT_EQ(s.CallbackCount(), 1);
}

TEST(LanternSignal, NestedDispatchCallsAOnceListenerOnce) {
  LanternSignal s;
  int once = 0, forever = 0;
  // Its single call must be used up before the function is entered. Counting it off afterwards
  // would let the nested dispatch call it again, without end.
  s.AddSingleCallback([&] {
    ++once;
    s.Dispatch();  // re-entrant dispatch from inside a listener
  });
  s.AddCallback([&] { ++forever; });
  s.Dispatch();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(forever, 2);  // the inner and the outer pass
  EXPECT_EQ(s.CallbackCount(), 1);
}

TEST(LanternTypedSignal, DispatchWithoutValueSendsTheDefault) {
  LanternTypedSignal<float> s;
  std::vector<float> got;
  s.AddCallback([&](float v) { got.push_back(v); });
  s.AddCallback([&](float v) { got.push_back(v + 1); });
  // Sends a value-initialised float, 0. The second listener adds 1, so each dispatch leaves a
  // pair: 0 and 1 here, then 2.5 and 3.5.
  s.Dispatch();
  s.Dispatch(2.5f);
  EXPECT_EQ(got, (std::vector<float>{0.0f, 1.0f, 2.5f, 3.5f}));
}

// A listener that is a scene component.
class Listener : public engine::Component {
 public:
  void OnSignal() {
    // Counted before any destruction, because the member can't be touched once the object is gone.
    ++calls;
    // Only marks the object for the end of the frame, so the rest of the method may still use it.
    if (destroyLater) world().Destroy(gameObject());
    if (destroySelf) world().DestroyImmediate(gameObject());  // `this` is gone after this line
  }
  void OnValue(int v) { sum += v; }
  int calls = 0;
  int sum = 0;
  bool destroySelf = false;
  bool destroyLater = false;
};

class SignalWithComponents : public test::TestWorld {
 protected:
  // Each listener gets its own game object, so destroying one does not take the others with it.
  Listener* Make(const std::string& name) { return world.CreateObject(name)->AddComponent<Listener>(); }
};

TEST_F(SignalWithComponents, MemberIdentityForHasAndRemove) {
  LanternTypedSignal<int> s;
  Listener* a = Make("a");
  Listener* b = Make("b");
  s.AddCallback(a, &Listener::OnValue);
  s.AddCallback(b, &Listener::OnValue);
  // The pair is compared by value with the stored one. Both listeners share the method and differ
  // only in their owner.
  EXPECT_TRUE(s.HasCallback(a, &Listener::OnValue));
  s.RemoveCallback(a, &Listener::OnValue);
  EXPECT_FALSE(s.HasCallback(a, &Listener::OnValue));
  EXPECT_TRUE(s.HasCallback(b, &Listener::OnValue));
  s.Dispatch(3);
  EXPECT_EQ(a->sum, 0);
  EXPECT_EQ(b->sum, 3);
}

TEST_F(SignalWithComponents, DestroyedListenerIsSkippedWithoutUnsubscribing) {
  LanternSignal s;
  Listener* a = Make("a");
  Listener* b = Make("b");
  int boundCalls = 0;
  s.AddCallback(a, &Listener::OnSignal);
  // The lambda itself does not touch the component; the owner given beside it decides whether it
  // may still run.
  s.AddCallback({a, [&boundCalls] { ++boundCalls; }});  // a lambda bound to its owner
  s.AddCallback(b, &Listener::OnSignal);
  world.DestroyImmediate(a->gameObject());
  // Both handles of the destroyed owner stop counting at once, before any dispatch has passed over
  // them.
  EXPECT_EQ(s.CallbackCount(), 1);
  s.Dispatch();  // must not touch the freed component
  EXPECT_EQ(b->calls, 1);
  EXPECT_EQ(boundCalls, 0);
}

TEST_F(SignalWithComponents, ListenerDestroyingItsOwnObjectDuringDispatch) {
  LanternSignal s;
  Listener* a = Make("a");
  Listener* self = Make("self");
  Listener* c = Make("c");
  self->destroySelf = true;
  s.AddCallback(a, &Listener::OnSignal);
  s.AddCallback(self, &Listener::OnSignal);
  s.AddSingleCallback(self, &Listener::OnSignal);  // a second handle of the dying owner
  s.AddCallback(c, &Listener::OnSignal);
  s.Dispatch();  // ASan guards the freed listener here
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(c->calls, 1);
  // Four subscriptions come down to two: both handles of the destroyed owner go, including the
  // single one that had no turn yet.
  EXPECT_EQ(s.CallbackCount(), 2);
  s.Dispatch();
  EXPECT_EQ(a->calls, 2);
  EXPECT_EQ(c->calls, 2);
}

TEST_F(SignalWithComponents, ListenerDestroyedAtEndOfFrameStopsHearing) {
  LanternSignal s;
  Listener* a = Make("a");
  a->destroyLater = true;
  s.AddCallback(a, &Listener::OnSignal);
  s.Dispatch();
  s.Dispatch();  // still alive until the frame ends
  Step();
  s.Dispatch();
  // The component can't be read any more, so the count is the only thing left to check.
  EXPECT_EQ(s.CallbackCount(), 0);
}

// The publisher holds the signal; a listener destroys the publisher mid-dispatch.
class Publisher : public engine::Component {
 public:
  // Held by value, so it is destroyed together with the component.
  LanternSignal changed;
};

TEST_F(SignalWithComponents, ListenerDestroyingThePublisherDuringDispatch) {
  auto* pub = world.CreateObject("pub")->AddComponent<Publisher>();
  int after = 0;
  // Frees the signal while its Dispatch is still on the stack. After this call returns, the pass
  // must not read the signal's members again, and it ends without reaching the second listener.
  pub->changed.AddCallback([&] { world.DestroyImmediate(pub->gameObject()); });
  pub->changed.AddCallback([&] { ++after; });
  pub->changed.Dispatch();  // the signal dies inside its own dispatch
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace castra
