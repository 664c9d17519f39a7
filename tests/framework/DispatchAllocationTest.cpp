// Counts every allocation of this test program, to show that a dispatch makes none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "framework/LanternSignal.h"
#include "framework/LanternTypedSignal.h"
#include "support/TestWorld.h"

#include "tests/support/CountingNew.h"

namespace castra {
namespace {

class Listener : public engine::Component {
 public:
  void OnSignal() { ++calls; }
  void OnValue(float v) { sum += v; }
  int calls = 0;
  float sum = 0;
};

class DispatchAllocation : public test::TestWorld {};

TEST_F(DispatchAllocation, TenListenersDispatchWithoutAllocating) {
  LanternSignal plain;
  LanternTypedSignal<float> typed;
  std::vector<Listener*> listeners;
  int lambdaCalls = 0;
  for (int i = 0; i < 10; ++i) {
    auto* l = world.CreateObject("l")->AddComponent<Listener>();
    listeners.push_back(l);
    plain.AddCallback(l, &Listener::OnSignal);
    typed.AddCallback(l, &Listener::OnValue);
  }
  plain.AddCallback([&lambdaCalls] { ++lambdaCalls; });
  // Adds two calls to the first listener and is then removed during the measured loop, so the
  // removal is also covered by the allocation count.
  plain.AddCountedCallback(listeners[0], &Listener::OnSignal, 2);  // spent and swept in the loop

  // Read after all listeners are registered, because growing the lists may allocate. Only the
  // dispatches fall between the two readings.
  const long before = g_allocations;
  for (int i = 0; i < 100; ++i) {
    plain.Dispatch();
    typed.Dispatch(1.0f);
  }
  EXPECT_EQ(g_allocations - before, 0);
  // 100 calls from the lasting registration plus 2 from the counted one.
  EXPECT_EQ(listeners[0]->calls, 102);
  EXPECT_EQ(lambdaCalls, 100);
  // Each typed dispatch adds 1.0, so the last listener was reached in all 100 rounds.
  EXPECT_FLOAT_EQ(listeners[9]->sum, 100.0f);
}

}  // namespace
}  // namespace castra
