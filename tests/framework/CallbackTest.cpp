#include "framework/Callback.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.h"

namespace castra {
namespace {

struct Counter {
  int calls = 0;
  float last = 0;
  void Hit() { ++calls; }
  void Other() { calls += 100; }
  void Take(float v) {
    ++calls;
    last = v;
  }
  void ConstHit() const { ++mutableCalls; }
  mutable int mutableCalls = 0;
};

struct Base {
  virtual ~Base() = default;
  virtual void Ping() { ++basePings; }
  int basePings = 0;
};
struct Derived : Base {
  void Ping() override { ++derivedPings; }
  int derivedPings = 0;
};

class Listener : public engine::Component {
 public:
  void Hit() { ++calls; }
  int calls = 0;
};

int g_freeCalls = 0;
void FreeA() { ++g_freeCalls; }
void FreeB() { g_freeCalls += 10; }

TEST(CallbackIdentity, MemberEqualityIsTargetAndFunction) {
  Counter a, b;
  Callback<> a1(&a, &Counter::Hit), a2 = Callback<>::Bind(&a, &Counter::Hit);
  EXPECT_EQ(a1, a2);
  EXPECT_FALSE(a1 == Callback<>(&b, &Counter::Hit));    // same function, other target
  EXPECT_FALSE(a1 == Callback<>(&a, &Counter::Other));  // same target, other function
  EXPECT_EQ(Callback<>(&a, &Counter::ConstHit), Callback<>(&a, &Counter::ConstHit));

  // A virtual function bound through the base or the derived pointer is one function.
  Derived d;
  Callback<> viaBase(static_cast<Base*>(&d), &Base::Ping), viaDerived(&d, &Base::Ping);
  EXPECT_EQ(viaBase, viaDerived);
  viaBase();
  EXPECT_EQ(d.derivedPings, 1);
}

TEST(CallbackIdentity, FreeFunctionsByPointer) {
  EXPECT_EQ(Callback<>(&FreeA), Callback<>(FreeA));
  EXPECT_FALSE(Callback<>(&FreeA) == Callback<>(&FreeB));
  g_freeCalls = 0;
  Callback<>{&FreeB}();
  EXPECT_EQ(g_freeCalls, 10);
  EXPECT_TRUE(Callback<>(static_cast<void (*)()>(nullptr)).empty());
}

TEST(CallbackIdentity, EachLambdaHasItsOwnIdentity) {
  int n = 0;
  auto fn = [&n] { ++n; };
  Callback<> one(fn), two(fn);
  Callback<> copy = one;
  EXPECT_EQ(one, copy);
  EXPECT_FALSE(one == two);  // two constructions from the same lambda are two callbacks
  copy();
  one();
  EXPECT_EQ(n, 2);

  // A functor too large to sit inline, copied, still calls the one shared object.
  std::string big(100, 'x');
  int seen = 0;
  Callback<int> heavy([big, &seen](int v) { seen += v + static_cast<int>(big.size()); });
  Callback<int> heavyCopy = heavy;
  EXPECT_EQ(heavy, heavyCopy);
  heavyCopy(1);
  EXPECT_EQ(seen, 101);

  EXPECT_EQ(Callback<>(), Callback<>());
  EXPECT_FALSE(Callback<>() == one);
  Callback<>{}();  // an empty callback does nothing
}

TEST(CallbackIdentity, ArgumentsReachTheMember) {
  Counter c;
  Callback<float> cb(&c, &Counter::Take);
  cb(2.5f);
  EXPECT_EQ(c.calls, 1);
  EXPECT_FLOAT_EQ(c.last, 2.5f);
}

class CallbackOwner : public test::TestWorld {};

TEST_F(CallbackOwner, DestroyedComponentIsNeverCalled) {
  auto* go = world.CreateObject("listener");
  auto* l = go->AddComponent<Listener>();
  Callback<> member(l, &Listener::Hit);
  int lambdaCalls = 0;
  Callback<> bound(l, [&lambdaCalls] { ++lambdaCalls; });
  member();
  bound();
  EXPECT_EQ(l->calls, 1);
  EXPECT_EQ(lambdaCalls, 1);
  EXPECT_TRUE(member.Alive());

  world.DestroyImmediate(go);
  EXPECT_FALSE(member.Alive());
  EXPECT_FALSE(bound.Alive());
  member();  // the component is freed: calling must not touch it
  bound();
  EXPECT_EQ(lambdaCalls, 1);

  // A new component at the same address is another target.
  auto* go2 = world.CreateObject("listener2");
  auto* l2 = go2->AddComponent<Listener>();
  EXPECT_FALSE(Callback<>(l2, &Listener::Hit) == member);
}

TEST_F(CallbackOwner, NullTargetIsNeverCalled) {
  Callback<> member(static_cast<Counter*>(nullptr), &Counter::Hit);
  EXPECT_FALSE(member.Alive());
  member();
  int n = 0;
  Callback<> bound(static_cast<Listener*>(nullptr), [&n] { ++n; });
  bound();
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace castra
