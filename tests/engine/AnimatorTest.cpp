// Animators: clip time lines, events, speed, triggers, and bad animation data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// One looping attack with a strike partway and a mark at its end, a throw that goes back
// to idle, and a death that holds.
const char* kSet = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "RandomFrame", "type": "float", "default": 0}],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true, "cycleOffset": "RandomFrame"},
    {"name": "Attack", "length": 1.0, "loop": true,
     "events": [{"time": 1.0, "name": "End"}, {"time": 0.45, "name": "Hit", "int": 7}]},
    {"name": "Throw", "length": 1.0, "next": "Idle", "events": [{"time": 0.5, "name": "Throw"}]},
    {"name": "Start", "length": 0.5, "loop": true, "events": [{"time": 0, "name": "Begin"}]},
    {"name": "Death", "length": 1.2}
  ],
  "transitions": [
    {"trigger": "Attack", "to": "Attack"},
    {"trigger": "Throw", "to": "Throw"},
    {"trigger": "Die", "to": "Death"},
    {"from": "Idle", "trigger": "Wave", "to": "Start"},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Angry", "op": "true"}]}
  ]
})";

struct Fired {
  std::string name;
  std::string state;
  double at;  // scaled world time when heard
  int intParameter;
};

class EventLog : public Component, public AnimationEventListener {
 public:
  explicit EventLog(std::vector<Fired>* out) : out_(out) {}
  void OnAnimationEvent(const AnimationEvent& e) override {
    out_->push_back({e.name, e.state, world().time().time, e.intParameter});
    if (onEvent) onEvent(e);
  }
  std::function<void(const AnimationEvent&)> onEvent;

 private:
  std::vector<Fired>* out_;
};

class AnimatorTest : public castra::test::TestWorld {
 protected:
  AnimatorTest() {
    set = AnimatorController::Parse(kSet, "test set");
    go = world.CreateObject("Figure");
    anim = go->AddComponent<Animator>();
    anim->SetController(set);
    events = go->AddComponent<EventLog>(&fired);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& f : fired) n += f.name == name;
    return n;
  }
  std::shared_ptr<const AnimatorController> set;
  GameObject* go = nullptr;
  Animator* anim = nullptr;
  EventLog* events = nullptr;
  std::vector<Fired> fired;
};

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTime) {
  ASSERT_FALSE(set->isFallback);
  anim->Play("Attack");
  RunSeconds(3.0f, kFrame);
  ASSERT_EQ(fired.size(), 6u);
  for (size_t i = 0; i < fired.size(); ++i) {
    EXPECT_EQ(fired[i].name, i % 2 == 0 ? "Hit" : "End") << i;
    EXPECT_EQ(fired[i].state, "Attack");
  }
  // The frame that crosses 0.45 s of clip hears the strike, and each loop after it.
  for (int loop = 0; loop < 3; ++loop) {
    double at = fired[static_cast<size_t>(loop * 2)].at;
    EXPECT_GE(at, loop + 0.45 - 1e-4);
    EXPECT_LT(at, loop + 0.45 + kFrame + 1e-4);
  }
  EXPECT_EQ(fired[0].intParameter, 7);
  EXPECT_EQ(anim->loopCount(), 3);
}

TEST_F(AnimatorTest, OneLongAdvancePlaysEveryPassOfTheClip) {
  anim->Play("Attack");
  anim->Advance(2.5f);  // strikes at 0.45, 1.45, 2.45; ends at 1.0, 2.0
  EXPECT_EQ(Count("Hit"), 3);
  EXPECT_EQ(Count("End"), 2);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, AnEventAtTheStartFiresOnEntryAndEachLoop) {
  anim->SetTrigger("Wave");
  Run(1, kFrame);
  EXPECT_EQ(Count("Begin"), 1);
  RunSeconds(1.0f, kFrame);  // two more loops of 0.5 s
  EXPECT_EQ(Count("Begin"), 3);
}

TEST_F(AnimatorTest, AnEventFiresInTheFrameThatReachesItsTimeAndOnlyThen) {
  // Quarter seconds add up exactly: frames land on the events' times and on the clips' ends.
  struct Case {
    const char* state;
    const char* event;
    std::vector<int> heardAfterEachFrame;
  };
  const Case cases[] = {
      {"Throw", "Throw", {0, 1, 1, 1}},                 // at 0.5
      {"Attack", "Hit", {0, 1, 1, 1, 1, 2, 2, 2}},      // at 0.45, inside a frame
      {"Attack", "End", {0, 0, 0, 1, 1, 1, 1, 2}},      // at 1.0, the clip's end
      {"Start", "Begin", {1, 1, 2, 2, 3}},              // at 0: the frame after each end hears it
  };
  for (const Case& c : cases) {
    anim->Play(c.state);
    fired.clear();
    for (size_t f = 0; f < c.heardAfterEachFrame.size(); ++f) {
      anim->Advance(0.25f);
      EXPECT_EQ(Count(c.event), c.heardAfterEachFrame[f]) << c.state << " " << c.event << " frame " << f;
    }
  }
}

TEST_F(AnimatorTest, SpeedAndTimeScaleScaleTheClip) {
  struct Case {
    float speed, timeScale;
    int hitsIn3s;
  };
  for (const Case& c : {Case{1, 1, 3}, Case{2, 1, 6}, Case{1, 0.5f, 2}, Case{0, 1, 0}, Case{1.25f, 1, 4}}) {
    fired.clear();
    world.time().timeScale = c.timeScale;
    anim->SetSpeed(c.speed);
    anim->Play("Attack");
    RunSeconds(3.0f, kFrame);
    EXPECT_EQ(Count("Hit"), c.hitsIn3s) << "speed " << c.speed << " scale " << c.timeScale;
  }
  world.time().timeScale = 1;
  anim->SetSpeed(1);
  anim->SetUnscaledTime(true);
  world.time().timeScale = 0;
  fired.clear();
  anim->Play("Attack");
  RunSeconds(1.0f, kFrame);
  EXPECT_EQ(Count("Hit"), 1) << "an unscaled animator plays on in a frozen game";
}

TEST_F(AnimatorTest, TriggersAreUsedUpByTheTransitionTheyFire) {
  anim->SetTrigger("Attack");
  EXPECT_TRUE(anim->IsTriggerSet("Attack"));
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Attack");
  EXPECT_FALSE(anim->IsTriggerSet("Attack"));

  // Asked again while striking: used up, and the swing is not restarted.
  RunSeconds(0.3f, kFrame);
  float before = anim->normalizedTime();
  anim->SetTrigger("Attack");
  Run(1, kFrame);
  EXPECT_FALSE(anim->IsTriggerSet("Attack"));
  EXPECT_GT(anim->normalizedTime(), before);

  // Reset before the frame: nothing happens.
  anim->SetTrigger("Throw");
  anim->ResetTrigger("Throw");
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Attack");

  // A trigger with no way out of the current state waits for one.
  anim->SetTrigger("Wave");
  Run(5, kFrame);
  EXPECT_EQ(anim->currentState(), "Attack");
  EXPECT_TRUE(anim->IsTriggerSet("Wave"));
  anim->Play("Idle");
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Start");
}

TEST_F(AnimatorTest, ConditionsAndClipsThatMoveOn) {
  anim->SetBool("Angry", true);
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Attack");
  anim->SetBool("Angry", false);
  anim->SetTrigger("Throw");
  RunSeconds(1.5f, kFrame);
  EXPECT_EQ(Count("Throw"), 1);
  EXPECT_EQ(anim->currentState(), "Idle") << "the throw goes back to idle";
  anim->SetTrigger("Die");
  RunSeconds(3.0f, kFrame);
  EXPECT_EQ(anim->currentState(), "Death");
  EXPECT_EQ(anim->normalizedTime(), 1.0f) << "a death holds its last frame";
}

// Frames with nothing new skip the transition checks; a write that changes nothing keeps
// that, and every real change, however it comes, is still seen on the next frame.
TEST_F(AnimatorTest, ASettledAnimatorStillSeesEveryChange) {
  Run(3, kFrame);
  anim->SetBool("Angry", false);
  anim->SetBool("Angry", false);
  anim->ResetTrigger("Throw");
  Run(3, kFrame);
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->SetBool("Angry", true);
  anim->SetBool("Angry", true);
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Attack") << "a bool turned on while settled";

  // A parameter retyped with its value unchanged: a trigger of value 1 now fires.
  Run(3, kFrame);
  anim->SetFloat("Throw", 1);
  Run(2, kFrame);
  EXPECT_EQ(anim->currentState(), "Attack") << "a float is no trigger";
  anim->SetTrigger("Throw");
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Throw");

  // Spent by a transition, set again after some settled frames: fires again.
  anim->SetBool("Angry", false);
  RunSeconds(1.5f, kFrame);
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->SetTrigger("Throw");
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Throw");

  // Entering a state by hand: its own ways out are checked anew.
  RunSeconds(1.5f, kFrame);
  anim->SetTrigger("Wave");
  anim->Play("Attack");
  Run(3, kFrame);
  EXPECT_TRUE(anim->IsTriggerSet("Wave"));
  anim->Play("Idle");
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Start");
}

// A reset clears the parameter of that name whatever its type, its place among many, or
// how its value came (a default, a write, a trigger spent and set again), and nothing else.
TEST_F(AnimatorTest, ResetClearsExactlyTheNamedParameter) {
  anim->SetController(AnimatorController::Parse(
      R"({"states": [{"name": "A"}], "parameters": [{"name": "Pace", "type": "float", "default": 2}]})", "pace set"));
  for (int i = 0; i < 70; ++i) anim->SetFloat("P" + std::to_string(i), static_cast<float>(i + 1));
  anim->SetFloat("P5", 0);
  anim->SetFloat("P5", 6);
  anim->ResetTrigger("Nowhere");
  for (const char* name : {"Pace", "P0", "P5", "P63", "P64", "P69"}) {
    anim->ResetTrigger(name);
    EXPECT_EQ(anim->GetFloat(name), 0.0f) << name;
  }
  for (int i : {1, 4, 6, 62, 65, 68})
    EXPECT_EQ(anim->GetFloat("P" + std::to_string(i)), static_cast<float>(i + 1)) << i;
  EXPECT_EQ(anim->GetFloat("Nowhere"), 0.0f);

  // On the test set: a trigger spent by its transition and set again is cleared again.
  anim->SetController(set);
  anim->SetTrigger("Throw");
  Run(1, kFrame);
  EXPECT_EQ(anim->currentState(), "Throw");
  RunSeconds(1.5f, kFrame);
  anim->SetTrigger("Throw");
  anim->ResetTrigger("Throw");
  EXPECT_FALSE(anim->IsTriggerSet("Throw"));
  Run(2, kFrame);
  EXPECT_EQ(anim->currentState(), "Idle");
}

// The system advances an animator exactly while it is active and enabled, however it got
// there: switched off itself, under an object switched off above it, created inactive.
TEST_F(AnimatorTest, OnlyAnimatorsActiveAndEnabledAdvance) {
  GameObject* top = world.CreateObject("Top");
  GameObject* mid = world.CreateObject("Mid");
  mid->SetParent(top);
  Animator* a = mid->AddComponent<Animator>();
  a->SetController(set);
  // Steps a frame: whether the animator moved on, which must be what isActiveAndEnabled said.
  auto advances = [&](Animator* x) {
    const bool expected = x->isActiveAndEnabled();
    const float before = x->stateTime();
    Run(1, kFrame);
    const bool moved = x->stateTime() != before;
    EXPECT_EQ(moved, expected);
    return moved;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool advances;
  };
  const Case cases[] = {
      {"as made", [] {}, true},
      {"switched off", [&] { a->SetEnabled(false); }, false},
      {"its parent off too", [&] { top->SetActive(false); }, false},
      {"on again under an inactive parent", [&] { a->SetEnabled(true); }, false},
      {"parent on", [&] { top->SetActive(true); }, true},
      {"its own object off", [&] { mid->SetActive(false); }, false},
      {"its own object on", [&] { mid->SetActive(true); }, true},
      {"off and on within a frame", [&] { top->SetActive(false); top->SetActive(true); }, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(advances(a), c.advances) << c.what;
  }
  // Made under an inactive object: still once it is activated.
  top->SetActive(false);
  GameObject* late = world.CreateObject("Late");
  late->SetParent(top);
  Animator* b = late->AddComponent<Animator>();
  b->SetController(set);
  EXPECT_FALSE(advances(b));
  top->SetActive(true);
  EXPECT_TRUE(advances(b));
  EXPECT_TRUE(advances(a));
}

TEST_F(AnimatorTest, CycleOffsetStartsALoopPartway) {
  anim->SetFloat("RandomFrame", 0.25f);
  anim->Play("Idle");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
  anim->Play("Attack");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f) << "only states that name the parameter";
}

TEST_F(AnimatorTest, HandlersThatChangeOrDestroyTheAnimatorStopTheRestOfTheFrame) {
  // A strike that kills the figure at once: the end mark of that frame never fires.
  anim->Play("Attack");
  events->onEvent = [this](const AnimationEvent& e) {
    if (e.name == "Hit") world.DestroyImmediate(go);
  };
  anim->Advance(2.0f);
  EXPECT_EQ(Count("Hit"), 1);
  EXPECT_EQ(Count("End"), 0);
  Run(3, kFrame);  // the system skips the freed animator

  GameObject* other = world.CreateObject("Other");
  auto* a2 = other->AddComponent<Animator>();
  a2->SetController(set);
  int throws = 0;
  Component* owner = other->AddComponent<EventLog>(&fired);
  a2->AddEventHandler("Hit", [&](const AnimationEvent& e) { e.animator->Play("Throw"); }, owner);
  a2->AddEventHandler("Throw", [&](const AnimationEvent&) { ++throws; });
  a2->Play("Attack");
  a2->Advance(0.5f);
  EXPECT_EQ(a2->currentState(), "Throw") << "the handler switched the state";
  a2->Advance(0.6f);
  EXPECT_EQ(throws, 1);
  // A handler bound to an owner that is gone is not called.
  world.DestroyImmediate(owner);
  a2->Play("Attack");
  a2->Advance(0.5f);
  EXPECT_EQ(a2->currentState(), "Attack");
}

TEST_F(AnimatorTest, ASwappedControllerStartsAtItsDefaultAndKeepsParameters) {
  anim->SetFloat("RandomFrame", 0.5f);
  anim->Play("Attack");
  anim->SetController(AnimatorController::BuiltInDefault());
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_FLOAT_EQ(anim->GetFloat("RandomFrame"), 0.5f);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, MissingOrMalformedDataFallsBackToTheBuiltInSet) {
  EXPECT_FALSE(anim->SetController(std::string("Animations/NoSuchSet")));
  EXPECT_TRUE(log.Contains("Animations/NoSuchSet"));
  EXPECT_TRUE(anim->controller()->isFallback);
  anim->SetTrigger("Attack");
  RunSeconds(1.0f, kFrame);
  EXPECT_EQ(Count("HitEnemyMeelee"), 1) << "the built-in set still strikes";

  struct Case {
    const char* text;
    const char* logged;  // the field named in the log
    bool fallback;
  };
  const Case cases[] = {
      {"{ not json", "bad.json", true},
      {"[1, 2]", "bad.json", true},
      {R"({"states": []})", "/states", true},
      {R"({"states": [{"length": 1}]})", "/states/0/name", true},
      {R"({"states": [{"name": "A", "length": -1}]})", "/states/0/length", false},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 3, "name": "X"}]}]})", "/states/0/events/0/time",
       false},
      {R"({"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "Nowhere"}]})", "/transitions/0/to", false},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState", false},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    auto parsed = AnimatorController::Parse(c.text, "data/Animations/bad.json");
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->isFallback, c.fallback) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    EXPECT_FALSE(parsed->states.empty());
    EXPECT_GE(parsed->StateIndex(parsed->defaultState), 0);
    for (auto& s : parsed->states)
      for (auto& e : s.events) EXPECT_LE(e.time, s.length);
  }
}

TEST_F(AnimatorTest, EveryShippedSetLoadsCleanly) {
  namespace fs = std::filesystem;
  AnimatorController::ClearCache();
  int sets = 0;
  for (auto& entry : fs::directory_iterator(Paths::ResourceFolder() + "/Animations")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "Animations/" + entry.path().stem().string();
    log.lines.clear();
    auto c = AnimatorController::Load(path);
    EXPECT_FALSE(c->isFallback) << path;
    EXPECT_EQ(log.Errors(), 0u) << path;
    EXPECT_NE(c->FindState("Idle"), nullptr) << path;
    ++sets;
  }
  EXPECT_GE(sets, 10);
  // Strikes land partway through the soldiers' attacks.
  auto melee = AnimatorController::Load("Animations/Soldier_Melee");
  const AnimatorState* attack = melee->FindState("Attack");
  ASSERT_NE(attack, nullptr);
  ASSERT_FALSE(attack->events.empty());
  EXPECT_EQ(attack->events.front().name, "HitEnemyMeelee");
  EXPECT_GT(attack->events.front().time, 0.0f);
  EXPECT_LT(attack->events.front().time, attack->length);
}

}  // namespace
