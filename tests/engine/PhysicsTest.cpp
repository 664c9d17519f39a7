// The physics layer: contact order and lifetime, queries, bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

// Writes every contact callback its object hears as "<object> <Kind> <other object>".
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider* o) override { Write("Enter", o); }
  void OnTriggerStay(Collider* o) override { Write("Stay", o); }
  void OnTriggerExit(Collider* o) override { Write("Exit", o); }
  void OnCollisionEnter(const Collision& c) override {
    Write("Hit", c.collider);
    // Kept as a copy, so a test can read the contact's normal and point once the step is over. A
    // later collision overwrites it.
    last = c;
  }
  // Runs in the middle of delivery, on trigger Enters only. Tests use it to destroy or add things
  // while further callbacks are still queued.
  std::function<void(Collider*)> onEnter;
  Collision last;

 private:
  // The line is built and stored before the hook runs, because the hook may destroy the other
  // object and its name could not be read after that.
  void Write(const char* kind, Collider* o) {
    log_->push_back(gameObject()->name() + " " + kind + " " + o->gameObject()->name());
    if (onEnter && std::string(kind) == "Enter") onEnter(o);
  }
  // Not owned, and it must outlive the component. The logs of one scene share a single vector,
  // which is what lets a test check the order of callbacks between different objects.
  std::vector<std::string>* log_;
};

class PhysicsTest : public castra::test::TestWorld {
 protected:
  PhysicsTest() { world.time().fixedDeltaTime = kStep; }

  // Makes a static box; it becomes part of a body when a test adds a Rigidbody to it or to a
  // parent. The order of these calls matters, since contacts and query ties are reported in
  // creation order.
  GameObject* Box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, bool trigger = false) {
    GameObject* go = world.CreateObject(name);
    go->transform().SetPosition(pos);
    auto* b = go->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    go->AddComponent<ContactLog>(&log_);
    return go;
  }
  // A kinematic body stays where it is put, yet it makes the box count against static triggers and
  // dynamic bodies. Two kinematic or static solids report nothing to each other, so such boxes may
  // overlap freely.
  GameObject* KinematicBox(const std::string& name, Vec3 pos) {
    GameObject* go = Box(name, pos);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return go;
  }
  // Swapping leaves the log empty, so the next call returns just the lines written since this one.
  // Tests also call it to throw away the lines of their setup.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log_);
    return out;
  }
  // The frame time equals the fixed step set in the constructor, so n frames give n physics steps.
  // The expected lists below count on that, with one Stay per frame for a lasting contact.
  void Frames(int n = 1) { Run(n, kStep); }
  PhysicsSystem& physics() { return world.System<PhysicsSystem>(); }

  std::vector<std::string> log_;
};

using Lines = std::vector<std::string>;

// --- Contacts ----------------------------------------------------------------------------

TEST_F(PhysicsTest, ContactsGoOutInPairOrderExitsFirstThenEntersThenStays) {
  // The zone reaches from -2 to 2 on each axis, so boxes at x = 1 and x = -1 are inside it. Being
  // created first, it is the first of each pair and hears its callback before the other object
  // does.
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  KinematicBox("B", {1, 0, 0});
  KinematicBox("A", {-1, 0, 0});  // created after B: its pair comes second
  Frames();
  EXPECT_EQ(Take(), (Lines{"Zone Enter B", "B Enter Zone", "Zone Enter A", "A Enter Zone"}));

  Frames();
  EXPECT_EQ(Take(), (Lines{"Zone Stay B", "B Stay Zone", "Zone Stay A", "A Stay Zone"}));

  // One step now holds all three kinds: A leaves, C arrives and B remains. The pair of B comes
  // first by creation, yet its Stay is expected last, because the kind of contact sorts before the
  // pair.
  world.Find("A")->transform().SetPosition({-10, 0, 0});
  GameObject* c = KinematicBox("C", {0, 1, 0});
  Frames();
  EXPECT_EQ(Take(), (Lines{"Zone Exit A", "A Exit Zone", "Zone Enter C", "C Enter Zone", "Zone Stay B", "B Stay Zone"}));
  (void)zone;
  (void)c;
}

TEST_F(PhysicsTest, SameScenarioGivesTheSameContactsInAFreshWorld) {
  // Builds a whole world of its own, so nothing but the scenario can shape the log. The mover
  // starts at x = -2 and covers 3 * 120 * 0.02 = 7.2 units, which takes it past the last trigger
  // at x = 3.5.
  auto run = [](std::vector<std::string>& out) {
    castra::test::LogCapture quiet;
    World w;
    w.time().fixedDeltaTime = kStep;
    auto make = [&](const std::string& n, Vec3 p, bool dyn) {
      GameObject* g = w.CreateObject(n);
      g->transform().SetPosition(p);
      // The six standing spheres are triggers and the mover is solid, so it passes through them
      // without being slowed or turned aside.
      g->AddComponent<SphereCollider>()->SetIsTrigger(!dyn);
      g->AddComponent<ContactLog>(&out);
      if (dyn) g->AddComponent<Rigidbody>()->SetUseGravity(false);
      return g;
    };
    for (int i = 0; i < 6; ++i) make("T" + std::to_string(i), {static_cast<float>(i) * 0.7f, 0, 0}, false);
    GameObject* mover = make("M", {-2, 0, 0}, true);
    mover->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    for (int f = 0; f < 120; ++f) w.Step(kStep);
  };
  std::vector<std::string> first, second;
  run(first);
  run(second);
  // Two empty logs would compare equal as well, so the run must first be shown to report
  // something.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(PhysicsTest, EveryWayOfSwitchingACollliderOffSendsExitAndOnSendsEnterAgain) {
  struct Way {
    const char* name;
    // Gets the object S and the wanted state. The parent way switches the holder instead, which
    // leaves S's own active flag on and makes it inactive through the hierarchy alone.
    std::function<void(GameObject*, bool)> set;
  };
  const std::vector<Way> ways = {
      {"component", [](GameObject* g, bool on) { g->GetComponent<BoxCollider>()->SetEnabled(on); }},
      {"object", [](GameObject* g, bool on) { g->SetActive(on); }},
      {"parent", [](GameObject* g, bool on) { g->parent()->SetActive(on); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* holder = world.CreateObject("Holder");
    GameObject* s = Box("S", {0, 0, 0});
    s->SetParent(holder);
    s->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Frames();
    EXPECT_EQ(Take(), (Lines{"Zone Enter S", "S Enter Zone"}));

    // Switching off must not call handlers on the spot. The contact is ended by the next physics
    // step, which is the step that delivers the Exit.
    way.set(s, false);
    EXPECT_TRUE(Take().empty()) << "the Exit waits for the step";
    Frames();
    // An inactive object hears nothing; the zone always hears its Exit.
    Lines got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "Zone Exit S");
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "no contacts while off";

    way.set(s, true);
    Frames();
    EXPECT_EQ(Take(), (Lines{"Zone Enter S", "S Enter Zone"}));
    // The next way builds objects with the same names in the same place, so these must be gone at
    // once. Destroying the holder takes its child S along, and the last Take drops whatever that
    // wrote.
    world.DestroyImmediate(zone);
    world.DestroyImmediate(holder);
    Take();
  }
}

TEST_F(PhysicsTest, OffAndOnWithinOneFrameReportsExitThenEnter) {
  Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* s = KinematicBox("S", {0, 0, 0});
  Frames();
  Take();
  // At the next step the pair touches just as it did at the last one. Comparing the two sets of
  // touching pairs would therefore give a Stay; the switch itself has to be remembered to give an
  // Exit and a new Enter.
  s->GetComponent<BoxCollider>()->SetEnabled(false);
  s->GetComponent<BoxCollider>()->SetEnabled(true);
  Frames();
  EXPECT_EQ(Take(), (Lines{"Zone Exit S", "S Exit Zone", "Zone Enter S", "S Enter Zone"}));
}

TEST_F(PhysicsTest, TurningTriggerIntoSolidEndsItsContacts) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  KinematicBox("S", {0, 0, 0});
  Frames();
  Take();
  // The pair still overlaps after this, but it is no longer one that can report: the zone is now a
  // static solid and S a kinematic one.
  zone->GetComponent<BoxCollider>()->SetIsTrigger(false);
  Frames();
  // Solid against kinematic: nothing to report after the Exit.
  EXPECT_EQ(Take(), (Lines{"Zone Exit S", "S Exit Zone"}));
}

TEST_F(PhysicsTest, RemovingAColliderMidContactNeverNamesItAgain) {
  // A collider freed before the next step is never named: no Exit for it. One that still
  // exists at that step (switched off, freed at the frame's end) is.
  struct Case {
    const char* what;
    std::function<void(World&, GameObject*)> remove;
    // The lines of three frames together, not of a single one.
    Lines expected;
  };
  const Case cases[] = {
      {"collider now", [](World& w, GameObject* g) { w.DestroyImmediate(g->GetComponent<BoxCollider>()); }, {}},
      {"object at frame end", [](World& w, GameObject* g) { w.Destroy(g); }, {"Zone Stay S", "S Stay Zone"}},
      {"off, then object now",
       [](World& w, GameObject* g) {
         g->GetComponent<BoxCollider>()->SetEnabled(false);
         w.DestroyImmediate(g);
       },
       {}},
      {"off, then object at frame end",
       [](World& w, GameObject* g) {
         // The switch comes before the step and the freeing after it, so the step can still name
         // the collider in its Exit.
         g->GetComponent<BoxCollider>()->SetEnabled(false);
         w.Destroy(g);
       },
       {"Zone Exit S", "S Exit Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* s = KinematicBox("S", {0, 0, 0});
    Frames();
    Take();
    c.remove(world, s);
    // More than one frame is needed: the first lets a delayed Destroy take effect, the others show
    // that nothing is sent afterwards.
    Frames(3);
    EXPECT_EQ(Take(), c.expected);
    // The log could be silent while the layer still kept the pair, so the count is checked as
    // well.
    EXPECT_EQ(physics().touchingPairCount(), 0);
    world.DestroyImmediate(zone);
    // Only the first case still has an S here, as it lost its collider but not its object.
    world.DestroyImmediate(world.Find("S"));
  }
}

TEST_F(PhysicsTest, AHandlerThatDestroysObjectsDuringDeliveryIsSafe) {
  Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
  // A must be created before B. Its pair with the zone is then delivered first, and B's Enter is
  // still waiting when the zone's hook removes B.
  GameObject* a = KinematicBox("A", {-1, 0, 0});
  KinematicBox("B", {1, 0, 0});
  // When A enters, the zone removes B at once (B's own Enter is still queued) and A
  // removes itself at the frame's end: B is never named once gone, A sends no Exit.
  world.Find("Zone")->GetComponent<ContactLog>()->onEnter = [this](Collider* o) {
    if (o->gameObject()->name() == "A") world.DestroyImmediate(world.Find("B"));
  };
  a->GetComponent<ContactLog>()->onEnter = [this](Collider*) { world.Destroy(world.Find("A")); };
  Frames(3);
  EXPECT_EQ(Take(), (Lines{"Zone Enter A", "A Enter Zone"}));
  EXPECT_EQ(world.Find("A"), nullptr);
  EXPECT_EQ(world.Find("B"), nullptr);
}

TEST_F(PhysicsTest, AComponentAddedByAHandlerHearsFromTheNextContactOn) {
  Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* s = KinematicBox("S", {0, 0, 0});
  // With the log that Box adds, S now has 20 listeners. The hook below makes the list of
  // components grow while that list is being served.
  for (int i = 0; i < 19; ++i) s->AddComponent<ContactLog>(&log_);  // more than a handful
  bool added = false;
  s->GetComponent<ContactLog>()->onEnter = [&](Collider*) {
    if (!added) s->AddComponent<ContactLog>(&log_);
    added = true;
  };
  Frames();
  Lines got = Take();
  // The hook adds the 21st log during this delivery, and that log must not hear the Enter in
  // progress. If it did, the count would be 21 already here.
  EXPECT_EQ(std::count(got.begin(), got.end(), "S Enter Zone"), 20);
  Frames();
  got = Take();
  // From the next contact on the late log counts like the others: 20 + 1 Stays in one frame.
  EXPECT_EQ(std::count(got.begin(), got.end(), "S Stay Zone"), 21);
}

// Components that each hear one kind of contact, to see that delivery finds its listeners
// by the callbacks their classes override, inherited ones and ones behind a second base too.
class Hears : public Component {
 public:
  Hears(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}

 protected:
  void Write(const char* kind) { log_->push_back(name_ + " " + kind); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};
struct HearsEnter : Hears {
  using Hears::Hears;
  void OnTriggerEnter(Collider*) override { Write("Enter"); }
};
struct HearsStay : Hears {
  using Hears::Hears;
  void OnTriggerStay(Collider*) override { Write("Stay"); }
};
struct HearsExit : Hears {
  using Hears::Hears;
  void OnTriggerExit(Collider*) override { Write("Exit"); }
};
struct HearsHit : Hears {
  using Hears::Hears;
  void OnCollisionEnter(const Collision&) override { Write("Hit"); }
};
// Overrides nothing itself. Looking just at the callbacks a class declares would miss it, since
// its Stay comes from the base.
struct InheritsStay : HearsStay {
  using HearsStay::HearsStay;
};
// A polymorphic base with data of its own, unrelated to Component. It is there to take up room
// beside the component part of the class below.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
// Tagged is the first base, so in common layouts the Component part does not begin at the object's
// own address. Finding the overridden callback must work through a correctly adjusted pointer
// here.
struct TaggedExit : Tagged, HearsExit {
  TaggedExit(std::vector<std::string>* log, std::string name) : HearsExit(log, std::move(name)) {}
};

TEST_F(PhysicsTest, EachComponentHearsTheContactsItsClassListensFor) {
  Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
  GameObject* s = KinematicBox("S", {0, 0, 0});
  std::vector<std::string> heard;
  s->AddComponent<HearsEnter>(&heard, "enter");
  s->AddComponent<HearsStay>(&heard, "stay");
  s->AddComponent<HearsExit>(&heard, "exit");
  s->AddComponent<HearsHit>(&heard, "hit");
  s->AddComponent<InheritsStay>(&heard, "inherited");
  s->AddComponent<TaggedExit>(&heard, "tagged");
  // The crate's lower face is at y = 0.5, exactly on the upper face of S, so the two collide in
  // the first frame. It is inside the zone and stays there when S leaves, so its contact goes on.
  GameObject* crate = Box("Crate", {0, 1, 0});
  crate->AddComponent<Rigidbody>()->SetUseGravity(false);
  // The order in which the components of one object are served is not what is tested, so both
  // sides are sorted before they are compared.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  struct Frame {
    Vec3 position;  // of S, before the frame
    Lines heard;
  };
  // Enter and Hit come with the first touch, Stay while S rests, and Exit when S is put at x =
  // -20. The last frame shows that a finished contact sends nothing more.
  const Frame frames[] = {
      {{0, 0, 0}, {"enter Enter", "hit Hit"}},
      {{0, 0, 0}, {"inherited Stay", "stay Stay"}},
      {{-20, 0, 0}, {"exit Exit", "tagged Exit"}},
      {{-20, 0, 0}, {}},
  };
  for (const Frame& f : frames) {
    s->transform().SetPosition(f.position);
    Frames();
    EXPECT_EQ(sorted(heard), sorted(f.heard)) << "S at x " << f.position.x;
    heard.clear();
  }
  // The same four frames as the logs saw them. In the first, the Hits follow the Enters of both
  // trigger pairs; in the third, the Exit of S comes before the Stay of the crate. S and the crate
  // report their Hit once, although they still touch in the second frame.
  EXPECT_EQ(Take(), (Lines{"Zone Enter S", "S Enter Zone", "Zone Enter Crate", "Crate Enter Zone", "S Hit Crate",
                           "Crate Hit S", "Zone Stay S", "S Stay Zone", "Zone Stay Crate", "Crate Stay Zone",
                           "Zone Exit S", "S Exit Zone", "Zone Stay Crate", "Crate Stay Zone", "Zone Stay Crate",
                           "Crate Stay Zone"}));
}

// Delivery passes over objects where no component listens: listeners coming and going
// mid-contact are still heard from their next contact on, also when one removed and one
// added leave the object with as many components as before.
TEST_F(PhysicsTest, ListenersComingAndGoingMidContactAreHeard) {
  Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
  // Built by hand because Box would add a ContactLog, and S has to begin without a single
  // listener.
  GameObject* s = world.CreateObject("S");
  s->AddComponent<BoxCollider>();
  s->AddComponent<Rigidbody>()->SetIsKinematic(true);
  std::vector<std::string> heard;
  Component* stay = nullptr;
  struct Frame {
    std::function<void()> before;
    Vec3 position;  // of S, before the frame
    Lines heard;
  };
  // The first frame starts the contact while nobody on S listens. The Stay listener added next
  // must be heard although it missed that Enter, and the last frame brings S back for a new
  // contact.
  const Frame frames[] = {
      {[] {}, {0, 0, 0}, {}},
      {[&] { stay = s->AddComponent<HearsStay>(&heard, "stay"); }, {0, 0, 0}, {"stay Stay"}},
      {[&] {
         world.DestroyImmediate(stay);
         s->AddComponent<HearsExit>(&heard, "exit");
       },
       {-20, 0, 0},
       {"exit Exit"}},
      {[&] { s->AddComponent<HearsEnter>(&heard, "enter"); }, {0, 0, 0}, {"enter Enter"}},
  };
  for (const Frame& f : frames) {
    f.before();
    s->transform().SetPosition(f.position);
    Frames();
    EXPECT_EQ(heard, f.heard) << "S at x " << f.position.x;
    heard.clear();
  }
}

TEST_F(PhysicsTest, ContactsReachTheBodyObjectOfAChildCollider) {
  Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* body = world.CreateObject("Body");
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  body->AddComponent<ContactLog>(&log_);
  GameObject* part = Box("Part", {0, 0, 0}, {1, 1, 1}, true);
  part->SetParent(body);
  Frames();
  // The collider's own object hears first and the object of its body after it. The zone hears one
  // Enter, which names the part and not the body.
  EXPECT_EQ(Take(), (Lines{"Zone Enter Part", "Part Enter Zone", "Body Enter Zone"}));
}

TEST_F(PhysicsTest, PairsThatNeverReport) {
  // Two static solids; two parts of one body; ignored layers.
  Box("WallA", {0, 0, 0});
  Box("WallB", {0.5f, 0, 0});
  // The groups stand at y = 0, 10 and 20, so a pair from two different groups cannot touch and
  // blur the result.
  GameObject* body = world.CreateObject("Body");
  body->transform().SetPosition({0, 10, 0});
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  Box("P1", {0, 10, 0}, {1, 1, 1}, true)->SetParent(body);
  Box("P2", {0, 10.2f, 0})->SetParent(body);
  physics().IgnoreLayerCollision(3, 4);
  Box("L3", {0, 20, 0}, {1, 1, 1}, true)->SetLayer(3);
  GameObject* l4 = KinematicBox("L4", {0, 20, 0});
  l4->SetLayer(4);
  Frames(2);
  EXPECT_TRUE(Take().empty());
  // Nothing moves here. Lifting the rule alone must make the overlapping pair begin, with an Enter
  // just like that of a fresh contact.
  physics().IgnoreLayerCollision(3, 4, false);
  Frames();
  EXPECT_EQ(Take(), (Lines{"L3 Enter L4", "L4 Enter L3"}));
}

// --- Bodies ------------------------------------------------------------------------------

TEST_F(PhysicsTest, ADynamicBoxFallsOntoTheFloorAndRests) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 3, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->SetMass(2);
  // Ten steps are 0.2 s, enough to fall about 0.2 units, so the crate is still in the air for both
  // checks.
  Frames(10);
  EXPECT_LT(crate->transform().position().y, 3.0f) << "gravity pulls";
  EXPECT_LT(rb->velocity().y, 0.0f);
  // The floor's top is at y = 0 and the crate is 1 high, so it rests at 0.5. The fall of 2.5 units
  // takes about 0.7 s, and these 150 steps are 3 s, which leaves time to settle.
  Frames(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.05f);
  // One Hit for each side over 160 steps: a crate at rest must not report its landing again.
  EXPECT_EQ(Take(), (Lines{"Floor Hit Crate", "Crate Hit Floor"}));
  const Collision& c = crate->GetComponent<ContactLog>()->last;
  EXPECT_EQ(c.gameObject, floor);
  ASSERT_GT(c.contactCount, 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.1f) << "first touch, a fast crate sinks in a little";
}

TEST_F(PhysicsTest, WithoutGravityABodyKeepsItsVelocity) {
  GameObject* g = Box("Ball", {0, 0, 0});
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({2, 0, 0});
  Frames(50);  // one second
  // 2 units per second over 50 * 0.02 s. The narrow tolerance also shows that nothing slows a body
  // by default.
  EXPECT_NEAR(g->transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(g->transform().position().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, ForceModes) {
  struct Case {
    ForceMode mode;
    float expectedAfterStep;  // velocity x after one step, mass 2, push 10
  };
  // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step.
  // A push of 10 on a mass of 2 gives 0.1, 0.2, 5 and 10 in the order of the list.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * kStep},
      {ForceMode::Acceleration, 10.0f * kStep},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    GameObject* g = Box("Bolt", {0, 0, 0});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(2);
    rb->AddForce({10, 0, 0}, c.mode);
    Frames();
    EXPECT_NEAR(rb->velocity().x, c.expectedAfterStep, 1e-4f) << static_cast<int>(c.mode);
    // No push is added for this second step, so the velocity must stay as it was. A force that was
    // not cleared would double it.
    Frames();
    EXPECT_NEAR(rb->velocity().x, c.expectedAfterStep, 1e-4f) << "a force lasts one step";
    world.DestroyImmediate(g);
  }
}

TEST_F(PhysicsTest, KinematicMoveToFollowsTheTargetAndPushesDynamicBodies) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* ram = Box("Ram", {0, 0.5f, 0});
  auto* rb = ram->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  GameObject* crate = Box("Crate", {3, 0.5f, 0});
  // With its rotation frozen the crate slides ahead of the ram and cannot tip over.
  crate->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  Frames(5);
  // Drops the lines of the crate settling on the floor, so the search at the end sees the pushing
  // phase alone.
  Take();
  for (int i = 1; i <= 100; ++i) {
    Vec3 target{0.05f * static_cast<float>(i), 0.5f, 0};
    // The body reports the target as its position at once, while the object's transform gets there
    // with the next step. Both are compared exactly, as a kinematic body must reach its target
    // without rounding or lag.
    rb->MovePosition(target);
    EXPECT_EQ(rb->position(), target);
    Frames();
    ASSERT_EQ(ram->transform().position(), target);
  }
  // The ram ends at x = 5 with its front face at 5.5, so a crate just touching it would stand at
  // 6. The bound leaves room for some overlap, yet it is far from the starting place at 3.
  EXPECT_GT(crate->transform().position().x, 5.4f) << "the crate was pushed ahead of the ram";
  Lines got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "Crate Hit Ram"), got.end());
}

TEST_F(PhysicsTest, SwitchingKinematicOffLetsTheBodyFall) {
  GameObject* g = Box("Rock", {0, 5, 0});
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Frames(20);
  // Compared without a tolerance: gravity must not move a kinematic body at all.
  EXPECT_EQ(g->transform().position().y, 5.0f);
  rb->SetIsKinematic(false);
  Frames(20);
  // Another 20 steps are 0.4 s, in which a free fall covers about 0.8 units, so the rock should be
  // near 4.2.
  EXPECT_LT(g->transform().position().y, 4.5f);
}

TEST_F(PhysicsTest, ABodyOfOneColliderRestsOnTheFloorWhereverTheColliderSits) {
  struct Case {
    const char* what;
    Collider::Shape shape;
    Vec3 center;
    bool upright;   // rotation frozen
    bool onChild;   // the collider sits on a child object, raised by `center`
    // The floor's top is at y = 0. A shape centred on the object holds it half a unit up, at 0.5;
    // a shape raised by 0.5 has its lower end at the object's origin, which gives 0.
    float restY;    // where the body's object comes to rest
  };
  const Case cases[] = {
      {"box at the origin", Collider::Shape::Box, {}, false, false, 0.5f},
      {"box raised, body upright", Collider::Shape::Box, {0, 0.5f, 0}, true, false, 0.0f},
      {"box raised, body free to turn", Collider::Shape::Box, {0, 0.5f, 0}, false, false, 0.0f},
      {"box on a child, body upright", Collider::Shape::Box, {0, 0.5f, 0}, true, true, 0.0f},
      {"capsule raised, body upright", Collider::Shape::Capsule, {0, 0.5f, 0}, true, false, 0.0f},
      {"sphere at the origin", Collider::Shape::Sphere, {}, false, false, 0.5f},
  };
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* body = world.CreateObject("Body");
    body->transform().SetPosition({0, 3, 0});
    body->AddComponent<ContactLog>(&log_);
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(c.upright);
    GameObject* holder = body;
    if (c.onChild) {
      holder = world.CreateObject("Part", body);
      holder->transform().SetLocalPosition(c.center);
    }
    // The offset is applied once: a child object already carries it in its local position, so the
    // collider's own centre stays at zero there.
    const Vec3 center = c.onChild ? Vec3{} : c.center;
    switch (c.shape) {
      case Collider::Shape::Box: holder->AddComponent<BoxCollider>()->SetCenter(center); break;
      case Collider::Shape::Sphere: holder->AddComponent<SphereCollider>()->SetCenter(center); break;
      case Collider::Shape::Capsule: {
        auto* cap = holder->AddComponent<CapsuleCollider>();
        // A height of 1 puts the lower end half a unit under the centre, as with the box, so the
        // same resting height holds for both.
        cap->SetHeight(1);
        cap->SetCenter(center);
        break;
      }
    }
    Frames(150);
    EXPECT_NEAR(body->transform().position().y, c.restY, 0.03f);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.05f);
    if (c.upright) {
      // An exact comparison, because a frozen rotation must not pick up even a small error from
      // the contact with the floor.
      EXPECT_EQ(body->transform().rotation(), Quat::Identity()) << "an upright body never turns";
    }
    const Lines got = Take();
    // The log sits on the body's object, so with the collider on a child this also shows that the
    // Hit reaches the body. One Hit means that the contact did not break and begin again while
    // settling.
    EXPECT_EQ(std::count(got.begin(), got.end(), "Body Hit Floor"), 1);
    const Collision& hit = body->GetComponent<ContactLog>()->last;
    ASSERT_GT(hit.contactCount, 0);
    EXPECT_GT(hit.GetContact(0).normal.y, 0.9f) << "from the floor towards the body";
    rb->SetIsKinematic(true);  // and back: the body changes between its shape kinds
    Frames();
    rb->SetIsKinematic(false);
    Frames(5);
    EXPECT_NEAR(body->transform().position().y, c.restY, 0.03f) << "still resting";
    world.DestroyImmediate(body);
    Take();
  }
}

TEST_F(PhysicsTest, AnUprightBoxSlidesAndStopsAlikeSquareToTheWorldOrTurned) {
  // Square to the world it meets the floor through one contact point, turned through
  // Bullet's four: friction must stop both after the same run, v² / (2 μ g).
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  std::vector<float> runs;
  // Yaw 0 and 180 are both square to the world but differ in their rotation; 45 is the turned
  // case.
  for (float yaw : {0.0f, 180.0f, 45.0f}) {
    // Earlier sliders are left on the floor, so each new one starts 3 units further along z to
    // have a free path.
    GameObject* g = Box("Slider", {0, 0.5f, static_cast<float>(runs.size()) * 3.0f});
    g->transform().SetEulerAngles({0, yaw, 0});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    // Lets the box settle before its start is noted, so that the measured run holds nothing but
    // the slide.
    Frames(20);
    const Vec3 start = g->transform().position();
    rb->SetVelocity({3, 0, 0});
    Frames(100);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-3f) << "yaw " << yaw;
    EXPECT_NEAR(g->transform().position().y, 0.5f, 0.02f) << "yaw " << yaw;
    runs.push_back(g->transform().position().x - start.x);
  }
  // With a speed of 3, friction of 0.6 and gravity of 9.81 this is about 0.76 units. The slide
  // takes about 0.5 s, well within the 100 steps of 2 s given to it.
  const float expected = 9.0f / (2 * 0.6f * 9.81f);
  for (float run : runs) EXPECT_NEAR(run, expected, 0.05f * expected);
  EXPECT_NEAR(runs[0], runs[2], 0.03f * expected) << "square or turned, the same run";
}

TEST_F(PhysicsTest, AStaticColliderMovedUnderAFallingBodyCatchesIt) {
  // Static colliders are placed again only when they move: a move must still count.
  GameObject* floor = Box("Floor", {100, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 3, 0});
  crate->AddComponent<Rigidbody>();
  Frames(2);
  // After two steps the crate has dropped about 0.01 units, so it is still far above the place
  // where the floor arrives.
  floor->transform().SetPosition({0, -0.5f, 0});
  Frames(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, ALayerChangeReachesABodyAlreadyResting) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  crate->AddComponent<Rigidbody>();
  // Set while both objects are on the default layer, so it has no effect until the floor changes
  // its layer. The first 20 frames confirm that the crate is held.
  physics().IgnoreLayerCollision(LayerMask::kDefault, 3);
  Frames(20);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  // The crate is at rest and nothing touches or moves it, so the change of layer alone must end
  // its support. In 0.4 s it then falls about 0.8 units, from 0.5 to below the floor's top.
  floor->SetLayer(3);
  Frames(20);
  EXPECT_LT(crate->transform().position().y, 0.0f) << "the floor's new layer lets the crate through";
}

// A body that comes or goes reaches the colliders under its object, however deep.
TEST_F(PhysicsTest, ABodyAddedOrRemovedLaterReachesTheCollidersUnderIt) {
  Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* top = world.CreateObject("Top");
  // Top has no collider of its own. It can hear a contact just as the object of a body, so its
  // lines show when the part belongs to one.
  top->AddComponent<ContactLog>(&log_);
  GameObject* mid = world.CreateObject("Mid", top);
  GameObject* part = Box("Part", {0, 0, 0}, {1, 1, 1}, true);
  part->SetParent(mid);
  Frames();
  Take();
  auto* body = top->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  Frames();
  // Gaining a body does not restart the contact. The pair goes on with a Stay, and Top joins in
  // without having heard an Enter.
  EXPECT_EQ(Take(), (Lines{"Zone Stay Part", "Part Stay Zone", "Top Stay Zone"}));
  world.DestroyImmediate(body);
  Frames();
  EXPECT_EQ(Take(), (Lines{"Zone Stay Part", "Part Stay Zone"}));
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersAsStaticOnes) {
  Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* s = KinematicBox("S", {0, 0, 0});
  Frames();
  Take();
  world.DestroyImmediate(s->GetComponent<Rigidbody>());
  Frames();
  EXPECT_EQ(Take(), (Lines{"Zone Stay S", "S Stay Zone"})) << "a trigger needs no body";
  // The collider is static by now and is still followed when its object moves, so the contact ends
  // as usual.
  s->transform().SetPosition({10, 0, 0});
  Frames();
  EXPECT_EQ(Take(), (Lines{"Zone Exit S", "S Exit Zone"}));
}

// --- Queries -----------------------------------------------------------------------------

class RayTest : public PhysicsTest {
 protected:
  // No frame is run here, so the queries below must find colliders that no physics step has seen
  // yet.
  RayTest() {
    Box("Near", {2, 0, 0})->SetLayer(LayerMask::kWarfare);  // face at x = 1.5
    // Upper covers y from -0.25 to 0.75 and Lower from -0.75 to 0.25. A ray at y = 0 meets both at
    // the same distance, and creation order has to decide.
    Box("Upper", {5, 0.25f, 0});                             // these two share the face x = 4.5
    Box("Lower", {5, -0.25f, 0});
    Box("Zone", {3, 0, 0}, {0.5f, 4, 4}, true);  // a trigger, face at x = 2.75
    Box("Hidden", {7, 0, 0})->SetLayer(LayerMask::kIgnoreRaycast);
    Box("Around", {0, 0, 0}, {0.5f, 0.5f, 0.5f});  // the ray starts inside it
  }
  Ray ray{{0, 0, 0}, {1, 0, 0}};
  // Reads the first n entries alone, as the query fills no more of the buffer than the count it
  // returns.
  std::vector<std::string> Names(const RaycastHit* hits, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(hits[i].gameObject()->name());
    return out;
  }
};

TEST_F(RayTest, HitsAreSortedByDistanceThenCreationOrder) {
  RaycastHit hits[8];
  int n = physics().RaycastNonAlloc(ray, hits, 8);
  // Hidden is missing because its layer is outside the default mask, and Around because a ray does
  // not hit a collider it starts in.
  EXPECT_EQ(Names(hits, n), (Lines{"Near", "Zone", "Upper", "Lower"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
  EXPECT_EQ(hits[0].point, (Vec3{1.5f, 0, 0}));
  EXPECT_EQ(hits[0].normal, (Vec3{-1, 0, 0}));
  EXPECT_EQ(hits[2].distance, hits[3].distance);
}

TEST_F(RayTest, MasksTriggersLengthAndBufferBound) {
  struct Case {
    const char* what;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    int maxHits;
    Lines expected;
  };
  // Takes Near out of the result, so the cases that use it begin with the trigger zone or with the
  // tied pair.
  const int noWarfare = LayerMask::kDefaultRaycastLayers & ~LayerMask::GetMask("Warfare");
  // A length of 2 reaches the face at 1.5 but not the zone at 2.75. The buffer of one must hold
  // Upper, the first of the sorted hits, and not merely some hit. With every layer in the mask,
  // Hidden appears at the end.
  const Case cases[] = {
      {"short ray", 2.0f, LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 8, {"Near"}},
      {"mask", 100.0f, noWarfare, QueryTriggerInteraction::UseGlobal, 8, {"Zone", "Upper", "Lower"}},
      {"no triggers", 100.0f, noWarfare, QueryTriggerInteraction::Ignore, 8, {"Upper", "Lower"}},
      {"buffer of one", 100.0f, noWarfare, QueryTriggerInteraction::Ignore, 1, {"Upper"}},
      {"every layer", 100.0f, LayerMask::kAll, QueryTriggerInteraction::Ignore, 8, {"Near", "Upper", "Lower", "Hidden"}},
  };
  for (const Case& c : cases) {
    RaycastHit hits[8];
    int n = physics().RaycastNonAlloc(ray, hits, c.maxHits, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Names(hits, n), c.expected) << c.what;
  }
  // Changed after the loop, because the cases with UseGlobal expect triggers to be hit. The call
  // below names no trigger rule and so takes the global one, which leaves Upper and Lower.
  physics().queriesHitTriggers = false;
  EXPECT_EQ(physics().RaycastAll(ray, 100.0f, noWarfare).size(), 2u) << "the global trigger rule";
}

// The single-hit queries keep only the nearest hit: it must be the one the sorted list of
// every hit puts first, whatever order the grid proposes the candidates in. Each case
// stands in a lane of its own; the ray runs along +x from x = 0 in it.
TEST_F(PhysicsTest, NearestHitIsTheFirstOfAllHits) {
  using Build = std::function<void(float z)>;
  struct Case {
    const char* what;
    // Builds the case's objects at the given z, which is the lane the ray will run in.
    Build build;
    int mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // "" for no hit
  };
  constexpr QueryTriggerInteraction kIgnore = QueryTriggerInteraction::Ignore;
  constexpr QueryTriggerInteraction kCollide = QueryTriggerInteraction::Collide;
  constexpr QueryTriggerInteraction kGlobal = QueryTriggerInteraction::UseGlobal;  // set to no triggers below
  const int all = LayerMask::kAll, usual = LayerMask::kDefaultRaycastLayers;
  const Vec3 wide{30, 1, 1};  // wider than the grid takes into cells: proposed after every cell's members
  // The trigger's face is at x = 1.5 and the solid's at 3.5, so the answer depends on the trigger
  // rule alone.
  const Build triggerBeforeSolid = [&](float z) {
    Box("Trigger", {2, 0, z}, {1, 1, 1}, true);
    Box("Solid", {4, 0, z});
  };
  const Case cases[] = {
      {"a tie: the small one created first",
       [&](float z) {
         Box("Small", {3, 0, z});
         // The wide box reaches 15 to each side of 17.5, so its face is at x = 2.5, the same as
         // that of the small box at 3.
         Box("Wide", {17.5f, 0, z}, wide);
       },
       usual, kIgnore, 100, "Small"},
      {"a tie: the wide one created first",
       [&](float z) {
         Box("Wide", {17.5f, 0, z}, wide);
         Box("Small", {3, 0, z});
       },
       usual, kIgnore, 100, "Wide"},
      {"a tie: the first created came into the cell last",
       [&](float z) {
         // Early is created first but waits 1000 units away while Late settles in the lane, and
         // then moves in. The order of arrival is thus the reverse of the order of creation, and
         // creation must win. The y offsets of 0.25 keep both boxes on the ray.
         GameObject* early = Box("Early", {3, 0, z + 1000});
         Frames();
         Box("Late", {3, 0.25f, z});
         Frames();
         early->transform().SetPosition({3, -0.25f, z});
       },
       usual, kIgnore, 100, "Early"},
      {"a nearer trigger, triggers ignored", triggerBeforeSolid, usual, kIgnore, 100, "Solid"},
      {"a nearer trigger, triggers hit", triggerBeforeSolid, usual, kCollide, 100, "Trigger"},
      {"a nearer trigger, the global rule", triggerBeforeSolid, usual, kGlobal, 100, "Solid"},
      {"the far part of the object the ray starts in",
       [&](float z) {
         GameObject* self = Box("Self", {0, 0, z});
         // The first box surrounds the start of the ray and gives no hit. The second belongs to
         // the same object and has its face at x = 1.5, so leaving out the whole object instead of
         // the one collider would wrongly give Other.
         self->AddComponent<BoxCollider>()->SetCenter({2, 0, 0});
         Box("Other", {4, 0, z});
       },
       usual, kIgnore, 100, "Self"},
      {"a nearer one on a layer left out",
       [&](float z) {
         Box("Hidden", {2, 0, z})->SetLayer(LayerMask::kIgnoreRaycast);
         Box("Seen", {4, 0, z});
       },
       usual, kIgnore, 100, "Seen"},
      {"a nearer one on a layer asked for",
       [&](float z) {
         Box("Hidden", {2, 0, z})->SetLayer(LayerMask::kIgnoreRaycast);
         Box("Seen", {4, 0, z});
       },
       all, kIgnore, 100, "Hidden"},
      {"out of reach", [&](float z) { Box("Far", {4, 0, z}); }, usual, kIgnore, 3, ""},
  };
  physics().queriesHitTriggers = false;
  // Lanes are 20 apart and the boxes 1 deep, so no ray can meet the objects of another case.
  for (size_t i = 0; i < std::size(cases); ++i) cases[i].build(20.0f * static_cast<float>(i));
  Frames();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const Ray ray({0, 0, 20.0f * static_cast<float>(i)}, {1, 0, 0});
    const std::vector<RaycastHit> every = physics().RaycastAll(ray, c.maxDistance, c.mask, c.triggers);
    // One result for each of the three ways to ask for a single hit: Raycast, a buffer of one, and
    // rays cast together.
    RaycastHit nearest, first, shared;
    const bool hit = physics().Raycast(ray, nearest, c.maxDistance, c.mask, c.triggers);
    const int n = physics().RaycastNonAlloc(ray, &first, 1, c.maxDistance, c.mask, c.triggers);
    // The ray at y = 50 misses, so a hit has to be reported with index 1. This shows that the
    // index is that of the ray and not a count of hits.
    const Ray pair[] = {Ray({0, 50, ray.origin.z}, {1, 0, 0}), ray};  // the first passes over everything
    const int k = physics().RaycastFirst(pair, shared, [](const RaycastHit&) { return true; }, c.maxDistance, c.mask,
                                         c.triggers);
    ASSERT_EQ(hit, *c.expected != 0);
    ASSERT_EQ(n, hit ? 1 : 0);
    ASSERT_EQ(k, hit ? 1 : -1);
    if (!hit) continue;
    ASSERT_FALSE(every.empty());
    EXPECT_EQ(nearest.gameObject()->name(), c.expected);
    // Compared with the head of the full list without a tolerance: the short way must give the
    // very same hit, not a nearly equal one.
    for (const RaycastHit* h : {&nearest, &first, &shared}) {
      EXPECT_EQ(h->collider, every.front().collider);
      EXPECT_EQ(h->distance, every.front().distance);
      EXPECT_EQ(h->point, every.front().point);
      EXPECT_EQ(h->normal, every.front().normal);
    }
  }
}

TEST_F(RayTest, QueriesSeeMovedAndSwitchedOffColliders) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  // Switching off counts for the next query at once, with no step or sync between them.
  world.Find("Near")->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Zone");
  world.Find("Zone")->transform().SetPosition({3, 10, 0});
  // The transform was moved outside a step, so the new pose is brought to the queries here before
  // the next ray is cast.
  physics().SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Upper");
  // Backwards there is just the box around the origin, and the ray starts inside it.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {-1, 0, 0}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit)) << "no direction, no hit";
}

TEST_F(PhysicsTest, RaysAgainstSpheresAndCapsules) {
  GameObject* s = world.CreateObject("S");
  s->transform().SetPosition({0, 0, 5});
  s->AddComponent<SphereCollider>()->SetRadius(1);
  GameObject* c = world.CreateObject("C");
  c->transform().SetPosition({0, 0, 10});
  // The x and z scale widens the capsule's radius while the y scale of 1 leaves its height. The
  // ray along z therefore meets it at 10 - 1 = 9, and its bounds are 2 by 4 by 2.
  c->transform().SetLocalScale({2, 1, 2});
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.5f);  // radius 1 once scaled
  cap->SetHeight(4);     // ends at y = ±2
  RaycastHit hits[4];
  int n = physics().RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 4);
  ASSERT_EQ(n, 2);
  EXPECT_FLOAT_EQ(hits[0].distance, 4.0f);
  EXPECT_FLOAT_EQ(hits[1].distance, 9.0f);
  // Down onto the capsule's upper cap.
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Ray({0, 10, 10}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, cap);
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-5f);
  EXPECT_EQ(cap->bounds().size(), (Vec3{2, 4, 2}));
}

TEST_F(PhysicsTest, OverlapSphereKeepsCreationOrderAndMask) {
  Box("B", {1, 0, 0});
  Box("A", {-1, 0, 0});
  Box("Far", {5, 0, 0});
  Box("Cam", {0, 1, 0})->SetLayer(LayerMask::NameToLayer("CameraColliders"));
  auto names = [](const std::vector<Collider*>& v) {
    Lines out;
    for (Collider* c : v) out.push_back(c->gameObject()->name());
    return out;
  };
  // The three near boxes each come within 0.5 of the centre, and the far one starts at x = 4.5. B
  // leads because it was created before A, not because of its place.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (Lines{"B", "A", "Cam"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask("CameraColliders"))), (Lines{"Cam"}));
  // Smaller than the three colliders in reach: the query must stop at the buffer's end and return
  // what it wrote, not the number it could have found.
  Collider* buf[2];
  EXPECT_EQ(physics().OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buf, 2), 2);
  EXPECT_FALSE(Physics::CheckSphere({0, 10, 0}, 1.0f));
  EXPECT_EQ(names(Physics::OverlapBox({5, 0, 0}, {0.6f, 0.6f, 0.6f})), (Lines{"Far"}));
}

// Between refreshes the layer looks again only at colliders whose objects were told of a
// move; each way a collider's world pose or layer can change must reach it.
TEST_F(PhysicsTest, EveryWayAColliderCanMoveReachesTheQueries) {
  using Change = std::function<void(World&, GameObject* top, GameObject* leaf)>;
  const std::pair<const char*, Change> cases[] = {
      {"the object itself", [](World&, GameObject*, GameObject* leaf) { leaf->transform().SetPosition({5, 0, 0}); }},
      {"the top of a deep chain", [](World&, GameObject* top, GameObject*) { top->transform().SetPosition({0, 0, 7}); }},
      {"a turn of the top",
       [](World&, GameObject* top, GameObject*) { top->transform().SetRotation(Quat::Euler({0, 90, 0})); }},
      {"a new parent standing elsewhere",
       [](World& w, GameObject*, GameObject* leaf) {
         GameObject* other = w.CreateObject("Other");
         other->transform().SetPosition({-4, 0, 3});
         // The leaf keeps its local pose, so from x = 1 under the old chain it goes to (-3, 0, 3)
         // under the new parent.
         leaf->SetParent(other, false);
       }},
      {"its layer", [](World&, GameObject*, GameObject* leaf) { leaf->SetLayer(LayerMask::kWarfare); }},
  };
  const Vec3 probe{0.1f, 0.1f, 0.1f};
  const int defaultOnly = LayerMask::GetMask("Default");
  // Two deep, and eleven: deeper than what a collider remembers of its parents.
  for (const int depth : {1, 10})
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(depth);
    GameObject* top = world.CreateObject("Top");
    GameObject* leaf = top;
    // The links add no offset of their own. Before the change the leaf therefore stands at (1, 0,
    // 0) for both depths.
    for (int i = 0; i < depth; ++i) leaf = world.CreateObject("Link", leaf);
    leaf->transform().SetLocalPosition({1, 0, 0});
    leaf->AddComponent<BoxCollider>();
    auto* second = leaf->AddComponent<SphereCollider>();  // two colliders share the object's telling ...
    auto* idle = leaf->AddComponent<SphereCollider>();    // ... and one switched off hears none of it
    idle->SetEnabled(false);
    Frames();
    world.DestroyImmediate(second);  // ... until one goes
    // These frames pass without a move, so the layer is in its settled state when the change
    // comes.
    Frames(2);
    change(world, top, leaf);
    // No frame runs after the change: the sync alone must carry it to the queries.
    physics().SyncTransforms();
    const Vec3 at = leaf->transform().position();
    const auto found = Physics::OverlapBox(at, probe, Quat::Identity(), LayerMask::kAll);
    // Exactly one, the box. The second collider was destroyed and the idle one is off, so a larger
    // count would mean that one of them was still listed.
    ASSERT_EQ(found.size(), 1u) << what;
    EXPECT_EQ(found.front()->gameObject(), leaf) << what;
    // This collider was off during the change. Switching it on must take the pose and layer of
    // now, not those it had when it was last on.
    idle->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapBox(at, probe, Quat::Identity(), LayerMask::kAll).size(), 2u) << what << ": switched on";
    // The cases that move the leaf check that its old place is empty. The layer case leaves it in
    // place and checks instead that the old layer no longer finds it.
    if (leaf->layer() == 0) {
      EXPECT_TRUE((at - Vec3{1, 0, 0}).Magnitude() < 0.5f || Physics::OverlapBox({1, 0, 0}, probe).empty())
          << what << ": still seen where it stood";
    } else {
      EXPECT_TRUE(Physics::OverlapBox(at, probe, Quat::Identity(), defaultOnly).empty()) << what << ": old layer";
    }
    world.DestroyImmediate(top);
    // In the case with a new parent the leaf hangs under Other, so destroying Top does not remove
    // it.
    if (GameObject* other = world.Find("Other")) world.DestroyImmediate(other);
    Frames();
  }
}

TEST_F(PhysicsTest, BoundsFollowRotationAndScale) {
  GameObject* g = world.CreateObject("G");
  g->transform().SetPosition({1, 2, 3});
  g->transform().SetEulerAngles({0, 90, 0});
  g->transform().SetLocalScale({2, 1, 1});
  auto* b = g->AddComponent<BoxCollider>();
  // Scaled, the box is 2 by 2 by 4. The quarter turn about y swaps x and z, which gives bounds of
  // 4 by 2 by 2.
  b->SetSize({1, 2, 4});
  b->SetCenter({0.5f, 0, 0});  // scaled to 1, then turned onto -z
  Bounds bb = b->bounds();
  EXPECT_NEAR(bb.center.z, 2.0f, 1e-5f);
  EXPECT_NEAR(bb.size().x, 4.0f, 1e-5f);
  EXPECT_NEAR(bb.size().y, 2.0f, 1e-5f);
  EXPECT_NEAR(bb.size().z, 2.0f, 1e-5f);
  // The bounds reach from x = -1 to 3. A probe 0.2 wide overlaps them when centred on 3, but
  // starts at 3.1, outside, when centred on 3.2.
  EXPECT_TRUE(bb.Intersects(Bounds({3, 2, 2}, {0.2f, 0.2f, 0.2f})));
  EXPECT_FALSE(bb.Intersects(Bounds({3.2f, 2, 2}, {0.2f, 0.2f, 0.2f})));
}

// A crowd of turned and scaled shapes of every kind, some of them wide: contacts, rays
// and overlaps must find exactly what testing every collider alone finds.
class CrowdTest : public PhysicsTest {
 protected:
  CrowdTest() {
    Random& rng = world.random();
    for (int i = 0; i < 90; ++i) {
      GameObject* g = world.CreateObject("C" + std::to_string(i));
      Place(g);
      g->transform().SetLocalScale({rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f)});
      Collider* c = nullptr;
      // Six of the 90 are wide boxes. The rest are 24 smaller boxes, 30 spheres and 30 capsules.
      if (i % 15 == 0) {
        auto* b = g->AddComponent<BoxCollider>();
        b->SetSize({30, 0.5f, 8});  // wider than the grid's cells
        c = b;
      } else if (i % 3 == 0) {
        auto* b = g->AddComponent<BoxCollider>();
        b->SetSize({rng.Range(0.2f, 2.0f), rng.Range(0.2f, 2.0f), rng.Range(0.2f, 2.0f)});
        c = b;
      } else if (i % 3 == 1) {
        auto* s = g->AddComponent<SphereCollider>();
        s->SetRadius(rng.Range(0.1f, 1.0f));
        c = s;
      } else {
        auto* cap = g->AddComponent<CapsuleCollider>();
        cap->SetRadius(rng.Range(0.1f, 0.6f));
        // The height may come out smaller than two radii or even 0, so very short capsules are
        // part of the crowd.
        cap->SetHeight(rng.Range(0.0f, 3.0f));
        cap->SetDirection(i % 5 == 0 ? 0 : 1);
        c = cap;
      }
      c->SetIsTrigger(true);  // every pair of triggers counts
      // Filled in creation order, which the tests rely on when they compare lists of colliders.
      all.push_back(c);
    }
  }
  // Gives a random place in a flat space of 40 by 3 by 10, tight enough for many shapes to touch,
  // and a random turn about the three axes.
  void Place(GameObject* g) {
    Random& rng = world.random();
    g->transform().SetPosition({rng.Range(-20.0f, 20.0f), rng.Range(-1.5f, 1.5f), rng.Range(-5.0f, 5.0f)});
    g->transform().SetEulerAngles({rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)});
  }
  // Taken from the collider's own world shape at the time of the call, so the reference answers do
  // not pass through the search they are meant to check.
  static detail::ShapeGeometry Geometry(const Collider* c) { return detail::ShapeGeometry::Of(c->shape(), c->worldShape()); }
  // The reference count: 90 * 89 / 2 = 4005 pairs are tested directly. The inner loop starts after
  // i, so a pair is counted once and no collider is paired with itself.
  int PairsTouching() const {
    int n = 0;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) n += detail::ShapesTouch(Geometry(all[i]), Geometry(all[j]), 1e-4f);
    return n;
  }
  // Not owned: the colliders belong to the world's objects.
  std::vector<Collider*> all;
};

TEST_F(CrowdTest, ContactsFindEveryTouchingPairAsTheCrowdMoves) {
  Frames();
  EXPECT_GT(PairsTouching(), 20) << "a crowd worth the name";
  EXPECT_EQ(physics().touchingPairCount(), PairsTouching());
  Random& rng = world.random();
  for (int round = 0; round < 8; ++round) {
    for (size_t i = 0; i < all.size(); ++i) {
      Transform& t = all[i]->gameObject()->transform();
      // In each round a different quarter of the crowd jumps while the others drift by at most 0.3
      // on x and z. Long and short moves are thus mixed in one step, and over eight rounds each
      // collider jumps twice.
      if (i % 4 == static_cast<size_t>(round % 4)) {
        Place(all[i]->gameObject());  // a jump
      } else {
        t.SetPosition(t.position() + Vec3{rng.Range(-0.3f, 0.3f), 0, rng.Range(-0.3f, 0.3f)});
      }
    }
    Frames();
    EXPECT_EQ(physics().touchingPairCount(), PairsTouching()) << "round " << round;
  }
}

TEST_F(CrowdTest, RaysAndOverlapsFindWhatEachColliderFindsAlone) {
  Random& rng = world.random();
  for (int i = 0; i < 300; ++i) {
    // The range is wider than the space the crowd is placed in, so some rays start outside it and
    // others in its midst.
    const Vec3 o{rng.Range(-25.0f, 25.0f), rng.Range(-2.0f, 2.0f), rng.Range(-7.0f, 7.0f)};
    Vec3 d{rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f)};
    if (i % 4 == 0) d = {1, 0, 0};  // along the lane, as soldiers look
    // Three lengths take turns: a short reach with few candidates, one longer than the crowd, and
    // no limit at all.
    const float length = i % 3 == 0 ? 1.25f : (i % 3 == 1 ? 60.0f : PhysicsSystem::kInfinity);
    const Ray ray(o, d);
    // Distance first, then creation order: sorting these pairs gives the same order the queries
    // promise, ties included.
    std::vector<std::pair<float, uint64_t>> want;
    for (Collider* c : all) {
      RaycastHit h;
      if (c->Raycast(ray, h, length)) want.push_back({h.distance, c->creationOrder()});
    }
    std::sort(want.begin(), want.end());
    std::vector<std::pair<float, uint64_t>> got;
    for (const RaycastHit& h : physics().RaycastAll(ray, length, LayerMask::kAll, QueryTriggerInteraction::Collide))
      got.push_back({h.distance, h.collider->creationOrder()});
    // Exact equality holds the search to the same hits, the same distances and the same order as
    // asking each collider in turn.
    ASSERT_EQ(got, want) << "ray " << i;
    RaycastHit nearest;
    const bool hit = physics().Raycast(ray, nearest, length, LayerMask::kAll, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hit, !want.empty()) << "ray " << i;
    if (hit) {
      EXPECT_EQ(std::make_pair(nearest.distance, nearest.collider->creationOrder()), want.front()) << "ray " << i;
    }

    const float radius = rng.Range(0.0f, 4.0f);
    std::vector<Collider*> touching;
    for (Collider* c : all)
      if (detail::ShapesTouch(detail::ShapeGeometry::Sphere(o, radius), Geometry(c), 1e-4f)) touching.push_back(c);
    // The reference list was gathered in creation order, so this compares the order of the result
    // as well as its members. The radius may be close to 0, which makes the sphere little more
    // than a point.
    ASSERT_EQ(Physics::OverlapSphere(o, radius), touching) << "sphere " << i;
  }
}

// Rays cast together stop at the first one whose nearest hit is taken, and each finds what
// it finds alone: short ones sharing a few candidates, long ones whose box holds the crowd.
TEST_F(CrowdTest, RaysCastTogetherFindWhatEachFindsAlone) {
  Random& rng = world.random();
  using Accept = std::function<bool(const RaycastHit&)>;
  // Taking every hit stops at the first ray that hits something, and taking none forces the whole
  // list to be tried. The odd rule refuses some hits, so the search has to go on past a ray that
  // did hit.
  const std::pair<const char*, Accept> accepts[] = {
      {"every hit", [](const RaycastHit&) { return true; }},
      {"none", [](const RaycastHit&) { return false; }},
      {"odd creation", [](const RaycastHit& h) { return h.collider->creationOrder() % 2 == 1; }},
  };
  for (int i = 0; i < 200; ++i) {
    const Vec3 o{rng.Range(-25.0f, 25.0f), rng.Range(-2.0f, 2.0f), rng.Range(-7.0f, 7.0f)};
    const Vec3 d{rng.Range(-1.0f, 1.0f), rng.Range(-0.2f, 0.2f), rng.Range(-1.0f, 1.0f)};
    // Level and at right angles to d in the plane of x and z: -d.z * d.x + d.x * d.z = 0. It
    // serves to shift two parallel rays sideways and as the direction of the fourth.
    const Vec3 side{-d.z, 0, d.x};
    std::vector<Ray> rays{Ray(o, d), Ray(o + side * 0.2f, d), Ray(o - side * 0.2f, d), Ray(o, side)};
    if (i % 10 == 0) rays.resize(10, Ray(o, d + side * 0.5f));  // more than one search takes
    if (i % 10 == 1) rays[1].direction = {};                     // a ray with no direction hits nothing
    const float length = i % 2 == 0 ? 1.25f : 60.0f;
    for (const auto& [what, accept] : accepts) {
      int want = -1, wantCalls = 0;
      RaycastHit wantHit;
      // The reference casts the rays singly and in order and stops at the first accepted hit. Rays
      // that miss do not count as a call, and a refused hit does.
      for (size_t k = 0; k < rays.size() && want < 0; ++k) {
        RaycastHit h;
        if (!physics().Raycast(rays[k], h, length, LayerMask::kAll, QueryTriggerInteraction::Collide)) continue;
        ++wantCalls;
        if (accept(h)) {
          want = static_cast<int>(k);
          wantHit = h;
        }
      }
      // Counted inside the predicate, which may have state of its own in real use. Asking it about
      // hits beyond the one taken would show here even when the result was right.
      int calls = 0;
      RaycastHit got;
      const int k = physics().RaycastFirst(
          rays, got, [&](const RaycastHit& h) { return ++calls, accept(h); }, length, LayerMask::kAll,
          QueryTriggerInteraction::Collide);
      ASSERT_EQ(k, want) << what << ", rays " << i;
      EXPECT_EQ(calls, wantCalls) << what << ", rays " << i << ": asked of the hits up to the one taken only";
      // Nothing was taken, so there is no hit to compare.
      if (k < 0) continue;
      EXPECT_EQ(got.collider, wantHit.collider) << what << ", rays " << i;
      EXPECT_EQ(got.distance, wantHit.distance) << what << ", rays " << i;
      EXPECT_EQ(got.point, wantHit.point) << what << ", rays " << i;
      EXPECT_EQ(got.normal, wantHit.normal) << what << ", rays " << i;
    }
  }
}

TEST_F(PhysicsTest, CollidersFarAwayOrBrokenDoNotDisturbTheOthers) {
  Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  KinematicBox("Near", {0, 0, 0});
  KinematicBox("Far", {1e9f, 0, 0});
  // A position that is not a number cannot be ordered or placed, and comparisons with it are
  // false. It must not spoil the pairs and queries of its neighbours.
  KinematicBox("Lost", {std::nanf(""), 0, 0});
  Frames(2);
  // The far and lost boxes leave no line at all. The two frames give the zone and Near their usual
  // Enter and Stay.
  EXPECT_EQ(Take(), (Lines{"Zone Enter Near", "Near Enter Zone", "Zone Stay Near", "Near Stay Zone"}));
  EXPECT_EQ(Physics::OverlapSphere({1e9f, 0, 0}, 1).size(), 1u) << "the far one is where it is";
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray({-10, 0, 0}, {1, 0, 0}), hit));
  // The zone's face is at x = -2, in front of Near at -0.5, and triggers are hit by default.
  EXPECT_EQ(hit.gameObject()->name(), "Zone");
}

TEST(LayerMaskTest, NamesAndMasks) {
  // Collects the log output, so the complaint about the unknown name can be checked below.
  castra::test::LogCapture log;
  EXPECT_EQ(LayerMask::GetMask("Warfare", "CameraColliders"), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  // An unknown name adds no bit. Its layer number is -1, which must not be used as a shift.
  EXPECT_EQ(LayerMask::GetMask("Nowhere"), 0);
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Warfare")) << "names are unique";
  EXPECT_TRUE(LayerMask::SetLayerName(12, "Soldiers"));
  EXPECT_EQ(LayerMask::LayerToName(12), "Soldiers");
}

}  // namespace
