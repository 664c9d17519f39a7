// The engine's lifetime and frame-order rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Set only while a fixture is alive. Trace drops its entry when this is null, so a callback
// outside a test is harmless.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

// Writes each callback it receives, with its tag, into the shared trace, so a test can compare the
// exact call order. The updates counter serves tests that care only about how often Update ran.
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Trace("Awake " + tag_); }
  void OnEnable() override { Trace("OnEnable " + tag_); }
  void Start() override { Trace("Start " + tag_); }
  void Update() override { Trace("Update " + tag_); ++updates; }
  void LateUpdate() override { Trace("LateUpdate " + tag_); }
  void FixedUpdate() override { Trace("FixedUpdate " + tag_); }
  void OnDisable() override { Trace("OnDisable " + tag_); }
  void OnDestroy() override { Trace("OnDestroy " + tag_); }
  int updates = 0;

 private:
  std::string tag_;
};

// Overrides no callback, so it leaves nothing in the trace. Tests use it as a plain owner of
// delayed calls and as a target for lookups.
class Quiet : public Component {};

// Gives each test a fresh world and an empty trace. The members are built before the constructor
// body and destroyed after the destructor body, with world going first because it is declared
// last.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Log::SetEcho(false);
    g_trace = &trace;
  }
  ~EngineTest() override {
    // This runs before world is destroyed, so callbacks fired during the world's teardown find a
    // null pointer and are not recorded.
    g_trace = nullptr;
    Log::SetEcho(true);
  }
  // Hands over what was traced since the last call and empties the trace, so each expectation
  // covers only the steps just before it. Tests also call it and ignore the result to discard
  // setup noise.
  std::vector<std::string> Take() {
    auto t = trace;
    trace.clear();
    return t;
  }
  std::vector<std::string> trace;
  World world;
};

using V = std::vector<std::string>;

TEST_F(EngineTest, CallbackOrderForParentAndChildren) {
  GameObject* p = world.CreateObject("P");
  p->AddComponent<Probe>("P");
  GameObject* a = world.CreateObject("A", p);
  a->AddComponent<Probe>("A");
  GameObject* b = world.CreateObject("B", p);
  b->AddComponent<Probe>("B");
  // Awake and OnEnable run inside AddComponent when the object is active, so each pair is complete
  // before the next object is created. No frame has been stepped yet.
  EXPECT_EQ(Take(), (V{"Awake P", "OnEnable P", "Awake A", "OnEnable A", "Awake B", "OnEnable B"}));

  world.time().fixedDeltaTime = 1.0f;  // no fixed step in a short frame
  world.Step(0.1f);
  // Each phase finishes for all objects before the next begins: every Start, then every Update,
  // then every LateUpdate, with the parent ahead of its children.
  EXPECT_EQ(Take(), (V{"Start P", "Start A", "Start B", "Update P", "Update A", "Update B", "LateUpdate P",
                       "LateUpdate A", "LateUpdate B"}));

  world.Destroy(p);
  world.Step(0.1f);
  auto t = Take();
  // The step that destroys the objects still updates them first, so only the last six entries
  // matter. The subtraction needs at least six entries in the trace.
  V tail(t.end() - 6, t.end());
  // Teardown runs opposite to creation: last child first and parent last, with every OnDisable
  // done before the first OnDestroy. A child can therefore still reach its parent in either
  // callback.
  EXPECT_EQ(tail, (V{"OnDisable B", "OnDisable A", "OnDisable P", "OnDestroy B", "OnDestroy A", "OnDestroy P"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
  GameObject* go = world.CreateObject("X");
  auto* probe = go->AddComponent<Probe>("X");
  Ref<GameObject> ref = go;
  Ref<Probe> pref = probe;
  world.Step(0.1f);
  world.Destroy(go);
  world.Destroy(go);  // twice is harmless
  EXPECT_TRUE(ref);   // still there until the frame ends
  world.Step(0.1f);
  // Nobody cleared these handles. They read null because what they refer to is gone, and the
  // handle to the component follows the object that owned it.
  EXPECT_TRUE(ref == nullptr);
  EXPECT_TRUE(pref == nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineTest, SlotReuseNeverRevivesOldHandles) {
  GameObject* a = world.CreateObject("A");
  Ref<GameObject> old = a;
  world.DestroyImmediate(a);
  GameObject* b = world.CreateObject("B");
  // The new object takes over the freed slot, so the slot number alone cannot tell the two apart.
  // The old handle must still read null while a handle to the new object resolves.
  EXPECT_EQ(old.id().slot, Ref<GameObject>(b).id().slot);
  EXPECT_TRUE(old == nullptr);
  EXPECT_TRUE(Ref<GameObject>(b) == b);
}

TEST_F(EngineTest, DestroyParentDestroysChildren) {
  GameObject* p = world.CreateObject("P");
  GameObject* c = world.CreateObject("C", p);
  GameObject* g = world.CreateObject("G", c);
  // G is a grandchild of P, so its handle shows that destruction goes down the whole subtree and
  // not just one level.
  Ref<GameObject> rc = c, rg = g;
  world.DestroyImmediate(p);
  EXPECT_TRUE(rc == nullptr);
  EXPECT_TRUE(rg == nullptr);
}

TEST_F(EngineTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* go = world.CreateObject("X");
  Ref<GameObject> ref = go;
  world.Destroy(go, 1.0f);
  // Nine frames bring the clock to about 0.9, short of the 1.0 delay. Two more reach about 1.1, so
  // the result does not hang on how ten additions of 0.1 round.
  world.RunFrames(9, 0.1f);
  EXPECT_TRUE(ref);
  world.RunFrames(2, 0.1f);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(EngineTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void Update() override {
      if (!done) {
        // Without this flag each frame would add another Probe, and the second frame's trace would
        // hold a further Awake and OnEnable.
        done = true;
        gameObject()->AddComponent<Probe>("late");
      }
    }
    bool done = false;
  };
  GameObject* go = world.CreateObject("S");
  go->AddComponent<Spawner>();
  world.Step(0.1f);
  auto t = Take();
  // AddComponent wakes the new component in the middle of the update phase, but its Start and its
  // first Update are left for the next frame.
  EXPECT_EQ(t, (V{"Awake late", "OnEnable late"}));
  world.Step(0.1f);
  t = Take();
  // Stops the test here if entries are missing, since the next lines index the first two.
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[0], "Start late");
  EXPECT_EQ(t[1], "Update late");
}

TEST_F(EngineTest, DestroyImmediateDuringUpdateSkipsTheVictim) {
  struct Killer : Component {
    // A handle rather than a raw pointer: after the kill it reads null, so a later Update skips
    // the call instead of using freed memory.
    Ref<GameObject> victim;
    void Update() override {
      if (victim) World::Current().DestroyImmediate(victim.get());
    }
  };
  // K must be created before V. Updates run in creation order, so the killer acts while V's own
  // Update is still pending in the same frame.
  GameObject* k = world.CreateObject("K");
  auto* killer = k->AddComponent<Killer>();
  GameObject* v = world.CreateObject("V");
  v->AddComponent<Probe>("V");
  killer->victim = v;
  world.Step(0.1f);
  auto t = Take();
  EXPECT_EQ(std::count(t.begin(), t.end(), "Update V"), 0);  // freed before its turn
  EXPECT_EQ(std::count(t.begin(), t.end(), "OnDestroy V"), 1);
}

TEST_F(EngineTest, InactiveObjectsGetNoCallbacksUntilActivated) {
  GameObject* p = world.CreateObject("P");
  p->SetActive(false);
  // C's own flag stays on; it is inactive only through its parent. That is enough to hold back
  // Awake, even though the component already exists.
  GameObject* c = world.CreateObject("C", p);
  auto* probe = c->AddComponent<Probe>("C");
  EXPECT_TRUE(Take().empty());  // Awake waits for activation
  world.Step(0.1f);
  EXPECT_EQ(probe->updates, 0);
  p->SetActive(true);
  // SetActive delivers the missed Awake and the OnEnable at once, down to the child, without
  // waiting for a frame.
  EXPECT_EQ(Take(), (V{"Awake C", "OnEnable C"}));
  world.Step(0.1f);
  EXPECT_EQ(probe->updates, 1);
  // Discards the Start, Update and LateUpdate entries of the frame just stepped, leaving only what
  // the next switch causes.
  Take();
  p->SetActive(false);
  EXPECT_EQ(Take(), (V{"OnDisable C"}));
  // Switching the parent off changes the child's effective state but not its own flag, which is
  // what lets it come back when the parent does.
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
}

// Moving a subtree between active and inactive parents: only the objects whose flag changes
// hear of it, and an object switched off itself stays off wherever it goes.
TEST_F(EngineTest, ReparentingSwitchesOnlyWhatChangesBelow) {
  GameObject* a = world.CreateObject("A");
  GameObject* off = world.CreateObject("Off");
  off->SetActive(false);
  GameObject* b = world.CreateObject("B", a);
  b->AddComponent<Probe>("B");
  GameObject* c = world.CreateObject("C", b);
  c->AddComponent<Probe>("C");
  GameObject* d = world.CreateObject("D", c);
  d->AddComponent<Probe>("D");
  // From here C is off by its own flag and D is off only because of C. The first cases depend on
  // that difference.
  c->SetActive(false);
  Take();
  struct Case {
    const char* what;
    std::function<void()> act;
    V trace;
    bool b, c, d;  // active in the hierarchy after it
  };
  // The cases build on each other, each starting from the hierarchy the last one left, so their
  // order matters. In the first, B goes under Off while C and D are already inactive, so only B
  // hears of it. By the fifth, C is on and D is a child of B beside C, so all three switch off, in
  // the order D, C, B. Switching on runs the other way, B, C, D.
  const Case cases[] = {
      {"under an inactive parent", [&] { b->SetParent(off); }, {"OnDisable B"}, false, false, false},
      {"back under an active one", [&] { b->SetParent(a); }, {"OnEnable B"}, true, false, false},
      {"the inner one switched on", [&] { c->SetActive(true); }, {"OnEnable C", "OnEnable D"}, true, true, true},
      {"a leaf moved between active parents", [&] { d->SetParent(b); }, {}, true, true, true},
      {"all of it under the inactive parent", [&] { b->SetParent(off); }, {"OnDisable D", "OnDisable C", "OnDisable B"},
       false, false, false},
      {"that parent switched on", [&] { off->SetActive(true); }, {"OnEnable B", "OnEnable C", "OnEnable D"}, true, true,
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.act();
    EXPECT_EQ(Take(), k.trace);
    EXPECT_EQ(b->activeInHierarchy(), k.b);
    EXPECT_EQ(c->activeInHierarchy(), k.c);
    EXPECT_EQ(d->activeInHierarchy(), k.d);
  }
}

// A component that never woke (its object was created inactive) gets no OnDestroy, however
// it goes: with its parent, at once, or on its own; one that woke once always gets it.
TEST_F(EngineTest, DestroyingWhatNeverWokeCallsNoOnDestroy) {
  GameObject* p = world.CreateObject("P");
  p->SetActive(false);
  p->AddComponent<Probe>("P");
  GameObject* c = world.CreateObject("C", p);
  c->AddComponent<Probe>("C");
  world.Destroy(p);
  world.Step(0.1f);
  EXPECT_TRUE(Take().empty());

  GameObject* now = world.CreateObject("Now");
  now->SetActive(false);
  now->AddComponent<Probe>("Now");
  world.DestroyImmediate(now);
  GameObject* alone = world.CreateObject("Alone");
  alone->SetActive(false);
  // Destroys just the component, while its object stays in the world. The rule must hold on this
  // path as well as when the whole object goes.
  world.DestroyImmediate(alone->AddComponent<Probe>("Alone"));
  EXPECT_TRUE(Take().empty());

  GameObject* woke = world.CreateObject("Woke");
  woke->SetActive(false);
  woke->AddComponent<Probe>("Woke");
  // Activating once is what makes the component wake. From then on it is owed an OnDestroy, even
  // though it is inactive again when it is destroyed.
  woke->SetActive(true);
  woke->SetActive(false);
  Take();
  world.DestroyImmediate(woke);
  // OnDisable is absent because it was already delivered when the object was switched off.
  EXPECT_EQ(Take(), (V{"OnDestroy Woke"}));
}

TEST_F(EngineTest, DisabledComponentIsNotUpdated) {
  GameObject* go = world.CreateObject("X");
  auto* probe = go->AddComponent<Probe>("X");
  world.Step(0.1f);
  probe->SetEnabled(false);
  world.Step(0.1f);
  // One update from the first frame and none from the second. After enabling again, the third
  // frame brings the count to 2.
  EXPECT_EQ(probe->updates, 1);
  probe->SetEnabled(true);
  world.Step(0.1f);
  EXPECT_EQ(probe->updates, 2);
}

TEST_F(EngineTest, DelayedCallsRunInScaledOrUnscaledTimeAndDieWithOwner) {
  GameObject* go = world.CreateObject("X");
  auto* q = go->AddComponent<Quiet>();
  int scaled = 0, unscaled = 0, repeating = 0;
  q->Invoke("Scaled", 0.5f, [&] { ++scaled; });
  // The final argument puts this call on the unscaled clock, so it keeps counting while timeScale
  // is 0.
  q->Invoke("Unscaled", 0.5f, [&] { ++unscaled; }, true);
  q->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++repeating; });
  EXPECT_TRUE(q->IsInvoking("Scaled"));
  world.time().timeScale = 0;
  // Six frames move the unscaled clock by about 0.6, past the 0.5 delay, while the scaled clock
  // stands still.
  world.RunFrames(6, 0.1f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(repeating, 1);  // the first call was due at once
  world.time().timeScale = 1;
  // Scaled time now advances by about 0.6. That passes the 0.5 delay and the repeats due at 0.25
  // and 0.5, which makes at least three ticks with the first one.
  world.RunFrames(6, 0.1f);
  EXPECT_EQ(scaled, 1);
  EXPECT_FALSE(q->IsInvoking("Scaled"));
  EXPECT_GE(repeating, 3);
  int before = repeating;
  q->CancelInvoke("Tick");
  world.RunFrames(5, 0.1f);
  EXPECT_EQ(repeating, before);

  int orphan = 0;
  q->Invoke("Orphan", 0.3f, [&] { ++orphan; });
  // The owner goes at the end of the next frame, about 0.1 in, well before the call is due at 0.3.
  // The remaining frames pass that moment without running it.
  world.Destroy(go);
  world.RunFrames(5, 0.1f);
  EXPECT_EQ(orphan, 0);
}

// Earliest due first; calls due at the same moment in the order they were added, whatever
// their delays; a call added while calls run waits for the next frame even when due at once.
TEST_F(EngineTest, DelayedCallsDueTogetherRunInTheOrderAddedAndNewOnesWaitAFrame) {
  GameObject* go = world.CreateObject("X");
  auto* q = go->AddComponent<Quiet>();
  std::vector<std::string> order;
  // Builds a callback that appends a name to order. The name is copied into the inner lambda
  // because the parameter is gone once note returns.
  auto note = [&](const char* name) { return [&order, name] { order.push_back(name); }; };
  q->Invoke("First", 0.5f, [&] {
    order.push_back("First");
    q->Invoke("Inner", 0.0f, note("Inner"));
  });
  q->Invoke("Second", 0.5f, note("Second"));
  // The delays and steps here are powers of two, which floats hold exactly. Third, added at 0.25
  // with a delay of 0.25, is thus due at precisely 0.5 like First and Second, and the tie is real.
  // Zero is due at 0.25 and Early at 0.375, so both come before the three.
  world.Step(0.25f);
  q->Invoke("Third", 0.25f, note("Third"));  // due at 0.5 as well, added last
  q->Invoke("Early", 0.125f, note("Early"));
  q->Invoke("Zero", 0.0f, note("Zero"));
  world.Step(0.25f);
  EXPECT_EQ(order, (V{"Zero", "Early", "First", "Second", "Third"}));
  EXPECT_TRUE(q->IsInvoking("Inner"));
  // Any further frame will do: Inner was already due when it was added and was only waiting for
  // the next round of calls.
  world.Step(0.001f);
  EXPECT_EQ(order.back(), "Inner");
  // Five calls from the earlier frame plus Inner, so nothing ran twice.
  EXPECT_EQ(order.size(), 6u);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  GameObject* go = world.CreateObject("X");
  struct Fixed : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* f = go->AddComponent<Fixed>();
  world.Step(0.02f);  // Start happens after this frame's fixed steps
  // Clears anything counted in the warm-up frame, so the expectations below cover only the
  // measured frames.
  f->n = 0;
  world.time().fixedDeltaTime = 0.02f;
  // Ten frames of 0.1 make one second, which holds 50 fixed steps of 0.02.
  world.RunFrames(10, 0.1f);
  EXPECT_EQ(f->n, 50);
  world.time().timeScale = 0;
  world.RunFrames(10, 0.1f);
  EXPECT_EQ(f->n, 50);
}

TEST_F(EngineTest, TimeScaleSplitsScaledAndUnscaledClocks) {
  world.time().timeScale = 2;
  world.RunFrames(10, 0.1f);
  // Ten frames of 0.1 at double speed give 2.0 scaled and 1.0 unscaled. The comparison has a
  // tolerance because 0.1f is not exactly one tenth.
  EXPECT_NEAR(world.time().time, 2.0, 1e-6);
  EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-6);
  EXPECT_EQ(world.time().frameCount, 10);
}

TEST_F(EngineTest, FindByTypeAndTagInCreationOrder) {
  GameObject* a = world.CreateObject("A");
  a->SetTag("Gate");
  a->AddComponent<Quiet>();
  GameObject* b = world.CreateObject("B");
  b->SetTag("Gate");
  b->AddComponent<Quiet>();
  GameObject* c = world.CreateObject("C");
  c->SetTag("Gate");
  // C carries the same tag but is inactive, so both the search by tag and the search by name must
  // pass over it.
  c->SetActive(false);
  auto tagged = world.FindGameObjectsWithTag("Gate");
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[0], a);
  EXPECT_EQ(tagged[1], b);
  EXPECT_EQ(world.FindObjectOfType<Quiet>(), a->GetComponent<Quiet>());
  EXPECT_EQ(world.FindObjectsOfType<Quiet>().size(), 2u);
  EXPECT_EQ(world.Find("C"), nullptr);
}

TEST_F(EngineTest, SceneLoadKeepsSurvivorsAndBuildsTheNewScene) {
  int built = 0;
  world.scenes().Register("Next", [&] {
    ++built;
    World::Current().CreateObject("NewThing");
  });
  GameObject* keep = world.CreateObject("Keep");
  keep->SetDontDestroyOnLoad(true);
  GameObject* lose = world.CreateObject("Lose");
  Ref<GameObject> rk = keep, rl = lose;
  // An unregistered name is refused at once and leaves nothing pending, so the valid request after
  // it is the one that takes effect.
  EXPECT_FALSE(world.scenes().LoadScene("Missing"));
  ASSERT_TRUE(world.scenes().LoadScene("Next"));
  EXPECT_EQ(built, 0);  // at the end of the frame
  world.Step(0.1f);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(rk);
  EXPECT_TRUE(rl == nullptr);
  EXPECT_NE(world.Find("NewThing"), nullptr);
  EXPECT_EQ(world.scenes().activeSceneName(), "Next");
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  int built = 0;
  world.scenes().Register("Main", [&] { ++built; });
  auto op = world.scenes().LoadSceneAsync("Main");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  world.RunFrames(20, 0.1f);
  // Twenty frames are far more than the load needs, yet progress stops at 0.9 and the scene's
  // builder does not run while activation is withheld.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(built, 0);
  op->allowSceneActivation = true;
  world.Step(0.1f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(world.scenes().LoadSceneAsync("Nope"), nullptr);
}

// Loads activate in the order they were asked for: one that may not activate yet holds
// back every load asked for after it, asynchronous or not; one asked for before it goes.
TEST_F(EngineTest, AHeldAsyncLoadHoldsBackLaterLoads) {
  std::vector<std::string> built;
  for (const char* name : {"Before", "Held", "Ready", "Plain"})
    world.scenes().Register(name, [&built, name] { built.push_back(name); });
  ASSERT_TRUE(world.scenes().LoadScene("Before"));
  auto held = world.scenes().LoadSceneAsync("Held");
  held->allowSceneActivation = false;
  // Before was requested ahead of Held, so the hold does not affect it and it activates in this
  // frame.
  world.Step(0.1f);
  EXPECT_EQ(built, (V{"Before"}));
  auto ready = world.scenes().LoadSceneAsync("Ready");
  ASSERT_TRUE(world.scenes().LoadScene("Plain"));
  world.RunFrames(10, 0.1f);
  EXPECT_EQ(built, (V{"Before"}));
  // Ready may activate as far as its own flag goes. It waits at 0.9 only because Held is ahead of
  // it, and Plain waits behind both.
  EXPECT_FLOAT_EQ(ready->progress, 0.9f);
  EXPECT_FALSE(ready->isDone);
  EXPECT_EQ(world.scenes().activeSceneName(), "Before");
  held->allowSceneActivation = true;
  // Releasing Held does not let the whole queue through at once: each frame activates one scene,
  // so the three loads take three steps.
  world.Step(0.1f);
  EXPECT_EQ(built, (V{"Before", "Held"}));
  world.Step(0.1f);
  EXPECT_EQ(built, (V{"Before", "Held", "Ready"}));
  EXPECT_TRUE(ready->isDone);
  world.Step(0.1f);
  EXPECT_EQ(built, (V{"Before", "Held", "Ready", "Plain"}));
  // Extra frames after the queue has drained show that no load activates a second time.
  world.RunFrames(3, 0.1f);
  EXPECT_EQ(built.size(), 4u);
}

TEST_F(EngineTest, MainThreadQueueRunsPostedWorkAtFrameStart) {
  int ran = 0;
  std::thread t([&] {
    for (int i = 0; i < 100; ++i) world.mainThread().Post([&] { ++ran; });
  });
  // The join comes before the step, so the posting thread has finished by the time the jobs run.
  // They all increment ran on the test's own thread, and a plain int is enough.
  t.join();
  EXPECT_EQ(ran, 0);
  world.Step(0.1f);
  EXPECT_EQ(ran, 100);
}

TEST_F(EngineTest, RandomIntegerRangesExcludeTheUpperBound) {
  Random r(42);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    // Stays true once 3 has been drawn, which shows that the lower bound is included.
    sawLow |= v == 3;
    float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    // Unlike the integer range, which yields 3, 4 or 5 here, the float range is allowed to return
    // its upper bound.
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range yields its lower bound instead of failing.
  EXPECT_EQ(r.Range(5, 5), 5);
  // Equal seeds must give equal sequences, so a run can be repeated.
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST_F(EngineTest, ResourcesByPathAndUnknownPathsLogAndYieldNull) {
  Resources::RegisterFactory("Windows/Test", [](GameObject* parent) {
    return World::Current().CreateObject("TestWindow", parent);
  });
  std::vector<std::string> errors;
  int hook = Log::AddHook([&](LogType t, const std::string& m, const std::string&) {
    if (t == LogType::Error) errors.push_back(m);
  });
  GameObject* w = Resources::Instantiate("Windows/Test");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->name(), "TestWindow");
  EXPECT_EQ(Resources::Instantiate("Windows/Nope"), nullptr);
  EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
  // The hook holds a reference to the local errors vector, so it must be removed before the test
  // returns.
  Log::RemoveHook(hook);
  // One error for each of the two failed lookups: the unknown prefab path and the text path that
  // climbs out with "..".
  EXPECT_EQ(errors.size(), 2u);
  // Factories are registered statically and not in this test's world, so they would otherwise
  // remain for later tests.
  Resources::ClearFactories();
}

TEST_F(EngineTest, WorldTransformsComposeThroughParents) {
  GameObject* p = world.CreateObject("P");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalScale({2, 2, 2});
  GameObject* c = world.CreateObject("C", p);
  c->transform().SetLocalPosition({1, 0, 0});
  // The parent's position plus its scale times the local position: 10 + 2 * 1 = 12.
  EXPECT_FLOAT_EQ(c->transform().position().x, 12.0f);
  c->SetParent(nullptr);  // keeps its world position
  EXPECT_FLOAT_EQ(c->transform().position().x, 12.0f);
  // Leaving the parent moves its scale of 2 into the child's local scale, so that the child's size
  // in the world stays the same.
  EXPECT_FLOAT_EQ(c->transform().localScale().x, 2.0f);
}

// The world pose composed afresh up the parents, for comparison with what a transform keeps.
struct Pose {
  Vec3 position, scale;
  Quat rotation;
};
// Recurses to the root and then applies each parent on the way down: the local position is scaled
// per axis, rotated, and then offset. It reads only local values, so it cannot repeat a mistake in
// a stored world pose.
Pose Compose(const GameObject* g) {
  const Transform& t = g->transform();
  if (!g->parent()) return {t.localPosition(), t.localScale(), t.localRotation()};
  const Pose p = Compose(g->parent());
  return {p.position + p.rotation * Vec3::Scale(p.scale, t.localPosition()), Vec3::Scale(p.scale, t.localScale()),
          p.rotation * t.localRotation()};
}

TEST_F(EngineTest, KeptWorldPosesFollowEveryChangeAbove) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B", a);
  GameObject* c = world.CreateObject("C", b);
  GameObject* other = world.CreateObject("Other");
  other->transform().SetLocalPosition({-3, 1, 2});
  // Positions away from the origin make turns and scales above C show up in its position, not only
  // in its rotation and scale.
  c->transform().SetLocalPosition({1, 2, 3});
  // The changes add up, each acting on the hierarchy left by those before it. Re-parenting cases
  // therefore run on transforms that are already turned and scaled unevenly.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"grandparent moves", [&] { a->transform().SetLocalPosition({5, 0, -1}); }},
      {"parent turns", [&] { b->transform().SetLocalRotation(Quat::Euler(0, 37, 10)); }},
      {"grandparent scales", [&] { a->transform().SetLocalScale({2, 0.5f, 3}); }},
      {"parent moves in the world", [&] { b->transform().SetPosition({7, 7, 7}); }},
      {"grandparent turns in the world", [&] { a->transform().SetRotation(Quat::Euler(10, -80, 0)); }},
      {"parent re-parented keeping its pose", [&] { b->SetParent(other); }},
      {"parent re-parented where it stands locally", [&] { b->SetParent(a, false); }},
      {"the new grandparent moves", [&] { a->transform().Translate({0, 4, 0}); }},
      {"child leaves its parent", [&] { c->SetParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    (void)c->transform().position();  // read, so that the pose is kept, before the change
    change();
    // All three are checked after each change, so an ancestor that should not have moved is
    // covered as well as the objects below it.
    for (GameObject* g : {a, b, c}) {
      const Pose want = Compose(g);
      EXPECT_EQ(g->transform().position(), want.position) << what << ", " << g->name();
      EXPECT_EQ(g->transform().rotation(), want.rotation) << what << ", " << g->name();
      EXPECT_EQ(g->transform().lossyScale(), want.scale) << what << ", " << g->name();
    }
  }
}

// Components are called for the callbacks their class has, wherever in the class tree.
class Middle : public Component {
 public:
  void Update() override { Trace("Update " + name()); }
};
// Has LateUpdate of its own and Update only through Middle, so the engine has to notice both an
// inherited override and a direct one.
class Leaf : public Middle {
 public:
  void LateUpdate() override { Trace("LateUpdate " + name()); }
};

TEST_F(EngineTest, InheritedCallbacksAreCalledAndMissingOnesSkipped) {
  world.CreateObject("leaf")->AddComponent<Leaf>();
  world.CreateObject("quiet")->AddComponent<Quiet>();
  world.CreateObject("middle")->AddComponent<Middle>();
  world.Step(1.0f / 30);
  EXPECT_EQ(Take(), (V{"Update leaf", "Update middle", "LateUpdate leaf"}));
}

// Lookups by class, by base class and by an interface that sits at an offset inside the
// object: what is remembered from one object must hold for every object of its class and
// for no other class.
class Clickable {
 public:
  // Not derived from Component, so a lookup by this type has to cross from the component to an
  // unrelated base class.
  virtual ~Clickable() = default;
  virtual int Clicks() const = 0;
};
// As the second base, the Clickable part does not share the object's starting address. A lookup
// that returned the component's address unadjusted would give a wrong pointer.
class Clicker : public Middle, public Clickable {
 public:
  int Clicks() const override { return clicks; }
  int clicks = 0;
};

TEST_F(EngineTest, ComponentsAreFoundByTheirClassABaseOrAnInterface) {
  GameObject* a = world.CreateObject("a");
  auto* quiet = a->AddComponent<Quiet>();
  auto* clickerA = a->AddComponent<Clicker>();
  GameObject* b = world.CreateObject("b");
  auto* leaf = b->AddComponent<Leaf>();
  auto* clickerB = b->AddComponent<Clicker>();
  // Different counts let the later check tell the two objects apart: a result of 2 can come only
  // from the component on b.
  clickerA->clicks = 1;
  clickerB->clicks = 2;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learnt
    SCOPED_TRACE(pass);
    EXPECT_EQ(a->GetComponent<Middle>(), clickerA);
    // Both Leaf and Clicker derive from Middle; the one added first is returned.
    EXPECT_EQ(b->GetComponent<Middle>(), leaf);
    EXPECT_EQ(b->GetComponent<Leaf>(), leaf);
    // A failed lookup has to stay failed on the second pass, although Leaf was found on the other
    // object in between.
    EXPECT_EQ(a->GetComponent<Leaf>(), nullptr);
    EXPECT_EQ(a->GetComponent<Quiet>(), quiet);
    EXPECT_EQ(a->GetComponent<Clickable>(), static_cast<Clickable*>(clickerA));
    ASSERT_NE(b->GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(b->GetComponent<Clickable>()->Clicks(), 2);
    EXPECT_EQ(b->GetComponents<Middle>(), (std::vector<Middle*>{leaf, clickerB}));
    EXPECT_EQ(world.FindObjectsOfType<Clickable>(),
              (std::vector<Clickable*>{static_cast<Clickable*>(clickerA), static_cast<Clickable*>(clickerB)}));
  }
}

}  // namespace
