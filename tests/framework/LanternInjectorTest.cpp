/*
 * Exercises a shared registry that files one object per type or per string key and hands it out on
 * request. SetObject stores an entry and then runs the callbacks waiting for it, and
 * InjectInstance reads the entry back. A one-shot callback is called at once when an entry exists
 * and is otherwise queued for the next registration; a live callback hears the registrations that
 * come after it was added, until it is removed. An entry may exist and hold null, so the tests
 * check HasInstance apart from the pointer. Because the registry is a singleton that outlives a
 * test, the fixture resets it before and after.
 */
#include "framework/LanternInjector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace castra {
namespace {

class Service : public engine::Component {
 public:
  int value = 0;
};
// Adds no members: what counts is its own typeid, since a lookup without a key must not find it as
// a Service.
class DerivedService : public Service {};
class OtherService : public engine::Component {};

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};
// Has two unrelated bases, so its IGreeter pointer need not hold the same address as its
// engine::Object. An entry filed under the interface must still notice when the component is
// destroyed.
class GreeterComponent : public engine::Component, public IGreeter {
 public:
  std::string Greet() override { return "ave"; }
};

// A plain object (not a scene object): the registry just refers to it.
struct PlainConfig {
  int level = 3;
};

// Records the objects its callbacks receive.
class Waiter : public engine::Component {
 public:
  void OnService(Service* s) { got.push_back(s); }
  void OnOther(Service* s) { other.push_back(s); }
  // Kept apart so that a test can tell which of two methods of the same owner was called.
  std::vector<Service*> got, other;
};

class Injector : public test::TestWorld {
 protected:
  // inj is already bound by its member initialiser when this body runs. Entries or callbacks left
  // by an earlier test would change HasInstance results or call lambdas whose captures are gone.
  Injector() { inj.Reset(); }
  // Runs before the TestWorld base is torn down, so the registry is emptied while the world still
  // exists.
  ~Injector() override { inj.Reset(); }
  template <class T = Service>
  T* Make(const std::string& name = "svc") {
    // Each call puts the component on a new game object, so destroying one object leaves the
    // others made here alone.
    return world.CreateObject(name)->AddComponent<T>();
  }
  LanternInjector& inj = LanternInjector::the();
};

TEST_F(Injector, LookupByExactTypeOnly) {
  auto* s = Make<Service>();
  auto* d = Make<DerivedService>();
  // Both components exist in the world, but the registry does not search it: until SetObject there
  // is no entry to find.
  EXPECT_EQ(inj.InjectInstance<Service>(), nullptr);
  EXPECT_FALSE(inj.HasInstance<Service>());
  inj.SetObject(d);  // under its own type, DerivedService
  EXPECT_EQ(inj.InjectInstance<Service>(), nullptr);
  EXPECT_EQ(inj.InjectInstance<DerivedService>(), d);
  inj.SetObject(s);
  EXPECT_EQ(inj.InjectInstance<Service>(), s);
  EXPECT_EQ(inj.InjectInstance<DerivedService>(), d);
  inj.SetObject<Service>(d);  // replaces, named as the base this time
  EXPECT_EQ(inj.InjectInstance<Service>(), d);
  // A missing entry is an ordinary answer to a lookup without a key, so the null results above log
  // nothing.
  EXPECT_EQ(log.Errors(), 0u);
}

TEST_F(Injector, EmptyEntryIsAnEntry) {
  // Null counts as a value: it makes an entry, so code that waits gets an answer instead of being
  // queued.
  inj.SetObject<Service>(nullptr);
  EXPECT_TRUE(inj.HasInstance<Service>());
  EXPECT_EQ(inj.InjectInstance<Service>(), nullptr);
  // Starts from a non-null junk value to prove that TryInjectInstance writes it; starting from
  // null, the check below would pass even if nothing were written. The pointer is only compared,
  // not dereferenced.
  Service* out = reinterpret_cast<Service*>(1);
  EXPECT_TRUE(inj.TryInjectInstance(out));
  EXPECT_EQ(out, nullptr);
  int calls = 0;
  inj.TryOrDelegateInjection<Service>([&](Service* s) {
    ++calls;
    EXPECT_EQ(s, nullptr);
  });
  EXPECT_EQ(calls, 1);  // called at once, not queued

  // With the entry gone the result turns false, yet the pointer is still overwritten with null, so
  // the caller is not left holding its old value.
  inj.RemoveObject<Service>();
  out = reinterpret_cast<Service*>(1);
  EXPECT_FALSE(inj.TryInjectInstance(out));
  EXPECT_EQ(out, nullptr);
}

TEST_F(Injector, DestroyedObjectReadsAsEmpty) {
  auto* s = Make<Service>();
  inj.SetObject(s);
  world.DestroyImmediate(s->gameObject());  // forgot to remove itself
  // Destruction empties the entry but does not remove it: lookups give null instead of a dangling
  // pointer, and HasInstance stays true.
  EXPECT_TRUE(inj.HasInstance<Service>());
  EXPECT_EQ(inj.InjectInstance<Service>(), nullptr);

  // The same through an interface a component implements.
  auto* g = Make<GreeterComponent>("greeter");
  // The explicit type files the component under IGreeter; deduction from g would file it under
  // GreeterComponent.
  inj.SetObject<IGreeter>(g);
  ASSERT_NE(inj.InjectInstance<IGreeter>(), nullptr);
  EXPECT_EQ(inj.InjectInstance<IGreeter>()->Greet(), "ave");
  world.DestroyImmediate(g->gameObject());
  EXPECT_EQ(inj.InjectInstance<IGreeter>(), nullptr);

  PlainConfig cfg;
  inj.SetObject(&cfg);
  EXPECT_EQ(inj.InjectInstance<PlainConfig>()->level, 3);
}

TEST_F(Injector, OneShotCallbacksRunOnceInQueuingOrder) {
  std::vector<std::string> order;
  // There is no entry yet, so both callbacks are queued, which is why the vector is still empty
  // after these two lines.
  inj.TryOrDelegateInjection<Service>([&](Service*) { order.push_back("first"); });
  inj.TryOrDelegateInjection<Service>([&](Service*) { order.push_back("second"); });
  EXPECT_TRUE(order.empty());
  inj.SetObject(Make());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // The first registration used up the queue, so a second object finds no one-shot callback and
  // the size stays 2.
  inj.SetObject(Make());
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(Injector, LiveCallbacksStartAtTheNextRegistration) {
  auto* first = Make();
  inj.SetObject(first);
  auto* w = Make<Waiter>("waiter");
  inj.LiveReferenceDelegation<Service>(w, &Waiter::OnService);
  EXPECT_TRUE(w->got.empty());  // not called now, though an entry exists
  auto* second = Make();
  auto* third = Make();
  // Replacing an entry counts as a registration too. The waiter gets second and third, while
  // first, registered before it subscribed, is missing.
  inj.SetObject(second);
  inj.SetObject(third);
  EXPECT_EQ(w->got, (std::vector<Service*>{second, third}));

  // Removing the entry without clearing keeps the queue: the next scene's object is seen.
  inj.RemoveObject<Service>();
  inj.SetObject(first);
  EXPECT_EQ(w->got.back(), first);
}

TEST_F(Injector, CallbacksSeeTheNewEntryAndMayRegisterMore) {
  auto* s = Make();
  auto* o = Make<OtherService>("other");
  bool sawOther = false;
  inj.TryOrDelegateInjection<Service>([&](Service* got) {
    // The entry is stored before the callbacks run, so code called from here can already look the
    // service up by itself.
    EXPECT_EQ(inj.InjectInstance<Service>(), got);
    // A registration nested in another type's pass must still serve its own waiters; sawOther
    // below proves that it did.
    inj.SetObject(o);
  });
  inj.TryOrDelegateInjection<OtherService>([&](OtherService* got) { sawOther = got == o; });
  int reentrant = 0;
  inj.TryOrDelegateInjection<Service>([&](Service*) {
    ++reentrant;
    // The nested pass must find this callback already taken off the queue. If it were removed only
    // after its call, it would register and call itself without end.
    inj.SetObject(s);  // registering the same type again inside a one-shot callback
  });
  inj.SetObject(s);
  EXPECT_TRUE(sawOther);
  EXPECT_EQ(reentrant, 1);
}

TEST_F(Injector, LiveCallbackQueuingAnotherDuringThePassDoesNotFail) {
  int outer = 0, inner = 0;
  inj.LiveReferenceDelegation<Service>([&](Service*) {
    ++outer;
    // Twenty additions while the queue is being walked can force a vector to move its storage,
    // with the running callback in it, so the pass must not depend on the queue staying in place.
    for (int i = 0; i < 20; ++i) inj.LiveReferenceDelegation<Service>([&](Service*) { ++inner; });
  });
  inj.SetObject(Make());
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);  // joins from the next registration on
  inj.SetObject(Make());
  // The second registration runs the outer callback again, which queues twenty more. Those wait in
  // turn, so the count is 20 and not 40.
  EXPECT_EQ(inner, 20);
}

// A live callback removed by an earlier one of the same pass is not called, then or later;
// the others keep their turns.
TEST_F(Injector, ALiveCallbackRemovedEarlierInThePassIsNotCalled) {
  auto* w = Make<Waiter>("waiter");
  std::vector<std::string> order;
  inj.LiveReferenceDelegation<Service>([&](Service*) {
    order.push_back("remover");
    // The owner and method pair identifies the callback queued below, so no handle to it is
    // needed. In the second pass it is already gone and the removal does nothing.
    inj.RemoveLiveDelegation<Service>(w, &Waiter::OnService);
  });
  inj.LiveReferenceDelegation<Service>(w, &Waiter::OnService);
  inj.LiveReferenceDelegation<Service>([&](Service*) { order.push_back("last"); });
  inj.SetObject(Make());
  EXPECT_TRUE(w->got.empty());
  EXPECT_EQ(order, (std::vector<std::string>{"remover", "last"}));
  inj.SetObject(Make());
  EXPECT_TRUE(w->got.empty());
  // Two passes of "remover" and "last" make four entries; the dropped waiter leaves no gap in
  // their order.
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(Injector, RemoveWithClearingCallsPendingWithEmptyAndDropsEveryLiveCallback) {
  std::vector<Service*> oneShot, live;
  int otherLive = 0, otherOneShot = 0;
  inj.TryOrDelegateInjection<Service>([&](Service* s) { oneShot.push_back(s); });
  inj.LiveReferenceDelegation<Service>([&](Service* s) { live.push_back(s); });
  // Dropped by the clearing below without being told: only callbacks of the removed type get the
  // null call, so this counter stays at 0.
  inj.LiveReferenceDelegation<OtherService>([&](OtherService*) { ++otherLive; });
  inj.TryOrDelegateInjection<OtherService>([&](OtherService*) { ++otherOneShot; });

  // The type_index form does at run time what RemoveObject<Service> does at compile time. The flag
  // asks for the callbacks to be cleared along with the entry.
  inj.RemoveObject(std::type_index(typeid(Service)), true);
  // Clearing is not silent: each waiter hears null once, so it learns that the entry went away.
  EXPECT_EQ(oneShot, (std::vector<Service*>{nullptr}));
  EXPECT_EQ(live, (std::vector<Service*>{nullptr}));
  EXPECT_FALSE(inj.HasInstance<Service>());

  inj.SetObject(Make());
  inj.SetObject(Make<OtherService>("other"));
  EXPECT_EQ(oneShot.size(), 1u);
  EXPECT_EQ(live.size(), 1u);  // live callbacks of every type are gone
  EXPECT_EQ(otherLive, 0);
  EXPECT_EQ(otherOneShot, 1);  // one-shot queues of other types stay
}

TEST_F(Injector, RemovingOneCallbackKeepsTheOthersInOrder) {
  auto* w = Make<Waiter>("waiter");
  std::vector<std::string> order;
  Callback<Service*> a([&](Service*) { order.push_back("a"); });
  Callback<Service*> c([&](Service*) { order.push_back("c"); });
  inj.TryOrDelegateInjection<Service>(a);
  inj.TryOrDelegateInjection<Service>(w, &Waiter::OnService);
  inj.TryOrDelegateInjection<Service>(c);
  // Taken from the middle of the queue, so closing the gap must not swap the callbacks on either
  // side.
  inj.RemoveDelegatedInjection<Service>(w, &Waiter::OnService);
  inj.RemoveDelegatedInjection<Service>(w, &Waiter::OnOther);  // never queued: nothing happens
  inj.SetObject(Make());
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(w->got.empty());

  // Every equal live callback goes; a key without a queue ignores the removal.
  inj.LiveReferenceDelegation<Service>(w, &Waiter::OnService);
  inj.LiveReferenceDelegation<Service>(w, &Waiter::OnService);
  inj.LiveReferenceDelegation<Service>(w, &Waiter::OnOther);
  inj.RemoveLiveDelegation<Service>(w, &Waiter::OnService);
  inj.RemoveLiveDelegation<Service>("no-such-key", Callback<Service*>(w, &Waiter::OnService));
  // One call removed both OnService entries, while OnOther of the same owner is still called:
  // equality looks at the method as well as the owner.
  inj.SetObject(Make());
  EXPECT_TRUE(w->got.empty());
  EXPECT_EQ(w->other.size(), 1u);

  // Drops what is left for the type without naming a callback, so the size stays at 1 after
  // another registration.
  inj.RemoveAllLiveDelegation<Service>();
  inj.SetObject(Make());
  EXPECT_EQ(w->other.size(), 1u);
}

TEST_F(Injector, CallbackOfADestroyedOwnerIsSkipped) {
  auto* w = Make<Waiter>("waiter");
  inj.TryOrDelegateInjection<Service>(w, &Waiter::OnService);
  inj.LiveReferenceDelegation<Service>(w, &Waiter::OnService);
  world.DestroyImmediate(w->gameObject());
  inj.SetObject(Make());  // must not call into the freed waiter
  // The first registration goes through both the one-shot and the live queue; this one checks that
  // the live queue still copes with its dead owner.
  inj.SetObject(Make());
  // The waiter is freed, so its vectors can't be read. Getting this far is the result, and a
  // memory checker would report a call into it.
  SUCCEED();
}

TEST_F(Injector, ClearAllDelegationsKeepsEntries) {
  auto* s = Make();
  inj.SetObject(s);
  inj.SetObject("k", s);
  int calls = 0;
  inj.LiveReferenceDelegation<Service>([&](Service*) { ++calls; });
  inj.TryOrDelegateInjection<Service>("k2", [&](Service*) { ++calls; });
  // Clears live and one-shot callbacks, filed by type and by key alike. The two registrations
  // after it would otherwise have raised the count to 2.
  inj.ClearAllDelegations();
  inj.SetObject(s);
  inj.SetObject("k2", s);
  EXPECT_EQ(calls, 0);
  // Nothing registered "k" again after the clearing, so this is the original entry and not a new
  // one.
  EXPECT_EQ(inj.InjectInstance<Service>("k"), s);
}

TEST_F(Injector, KeysAreASeparateCaseSensitiveNamespace) {
  auto* s = Make();
  inj.SetObject("Castle", s);
  // Registering under a key makes no entry for the type of the object.
  EXPECT_FALSE(inj.HasInstance<Service>());
  EXPECT_TRUE(inj.HasInstance("Castle"));
  EXPECT_FALSE(inj.HasInstance("castle"));
  EXPECT_EQ(inj.InjectInstance<Service>("Castle"), s);
  EXPECT_EQ(inj.InjectInstance<Service>("castle"), nullptr);

  std::vector<Service*> got;
  inj.TryOrDelegateInjection<Service>("Later", [&](Service* x) { got.push_back(x); });
  inj.LiveReferenceDelegation<Service>("Later", [&](Service* x) { got.push_back(x); });
  // Serves the one-shot and the live callback, which gives s twice. The null registration after it
  // reaches only the live one and adds the third element.
  inj.SetObject("Later", s);
  inj.SetObject("Later", nullptr);
  EXPECT_EQ(got, (std::vector<Service*>{s, s, nullptr}));
  EXPECT_TRUE(inj.HasInstance("Later"));

  inj.RemoveObject("Later", true);  // live callbacks of every key go
  inj.SetObject("Later", s);
  EXPECT_EQ(got.size(), 4u);  // the live callback heard the removal, then nothing more
}

TEST_F(Injector, WrongTypeBehindAKeyIsReportedNotCrashed) {
  auto* d = Make<DerivedService>();
  // The cast hides the static type, so a keyed lookup has to test what the object really is. That
  // makes it wider than a lookup by type, which would not find a derived object as its base.
  inj.SetObject("asset", static_cast<engine::Object*>(d));
  // The object is a Service (and a DerivedService): found as either.
  EXPECT_EQ(inj.InjectInstance<Service>("asset"), d);
  EXPECT_EQ(inj.InjectInstance<DerivedService>("asset"), d);
  EXPECT_EQ(log.Errors(), 0u);

  // An entry of the wrong type gives null like a missing one, but it also logs an error, so the
  // two cases can be told apart.
  EXPECT_EQ(inj.InjectInstance<OtherService>("asset"), nullptr);
  EXPECT_EQ(log.Errors(), 1u);
  EXPECT_TRUE(log.Contains("type mismatch"));

  PlainConfig cfg;
  inj.SetObject("plain", &cfg);
  EXPECT_EQ(inj.InjectInstance<PlainConfig>("plain"), &cfg);
  EXPECT_EQ(inj.InjectInstance<Service>("plain"), nullptr);
  EXPECT_EQ(log.Errors(), 2u);

  int calls = 0;
  // The key has an entry, so the callback runs at once and is not queued. The mismatch reaches it
  // as null and logs the third error.
  inj.TryOrDelegateInjection<OtherService>("asset", [&](OtherService* o) {
    ++calls;
    EXPECT_EQ(o, nullptr);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.Errors(), 3u);
}

TEST_F(Injector, RunTimeTypeRegistration) {
  auto* d = Make<DerivedService>();
  engine::Object* asObject = d;
  // Applied to the dereferenced pointer, typeid gives the dynamic type, DerivedService, although
  // the variable is declared as engine::Object.
  inj.SetObject(std::type_index(typeid(*asObject)), asObject);
  EXPECT_EQ(inj.InjectInstance<DerivedService>(), d);
  EXPECT_EQ(inj.InjectInstance<Service>(), nullptr);
  inj.RemoveObject(std::type_index(typeid(DerivedService)), false);
  EXPECT_FALSE(inj.HasInstance<DerivedService>());
}

TEST_F(Injector, GetAndSetObjectComponent) {
  auto* go = world.CreateObject("holder");
  auto* s = go->AddComponent<Service>();
  EXPECT_EQ(LanternInjector::GetAndSetObjectComponent<Service>(go), s);
  EXPECT_EQ(inj.InjectInstance<Service>(), s);
  // The holder has no such component. Null is returned and also registered, so the type now has an
  // empty entry.
  EXPECT_EQ(LanternInjector::GetAndSetObjectComponent<OtherService>(go), nullptr);
  EXPECT_TRUE(inj.HasInstance<OtherService>());
  EXPECT_EQ(LanternInjector::GetAndSetObjectComponent<Service>(go, "svc"), s);
  EXPECT_EQ(inj.InjectInstance<Service>("svc"), s);
}

}  // namespace
}  // namespace castra
