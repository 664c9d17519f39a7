// Framework speed: signal dispatch, registry lookup by type, and one engine frame of many
// components. Targets on the development machine: under 10 ns per listener with no
// allocation in a dispatch, under 20 ns per lookup, under 0.2 ms for the frame.
//   ./build/bench/bench_framework
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Clock.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTypedSignal.h"

#include "tests/support/CountingNew.h"

namespace {

// Receives the signals in both dispatch benchmarks. DoNotOptimize keeps the compiler from dropping
// the additions, whose results nothing else reads.
class Listener : public engine::Component {
 public:
  void OnSignal() { benchmark::DoNotOptimize(++calls); }
  void OnMoney(float v) { benchmark::DoNotOptimize(sum += v); }
  int calls = 0;
  float sum = 0;
};

// The override does nothing, so the frame benchmark measures the world's cost of reaching each
// component rather than work done inside it.
class Empty : public engine::Component {
 public:
  void Update() override {}
};

class Registered : public engine::Component {};

// Used both to add the callbacks and to work out the time per listener, so the two stay in step.
constexpr int kListeners = 10;

void BM_SignalDispatch(benchmark::State& state) {
  engine::World world;
  castra::LanternSignal signal;
  for (int i = 0; i < kListeners; ++i)
    signal.AddCallback(world.CreateObject("l")->AddComponent<Listener>(), &Listener::OnSignal);
  // Read after the callbacks are added, so that the allocations of setting up the listeners are
  // not charged to the dispatches.
  const long before = g_allocations;
  for (auto _ : state) signal.Dispatch();
  state.counters["allocs_per_dispatch"] =
      benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
  // The rate flag divides the listener calls by the elapsed seconds and the invert flag turns that
  // into seconds per call: 1000 dispatches make 10000 calls, and if they take 50 microseconds the
  // counter is 5e-9, or 5 ns.
  state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations() * kListeners),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SignalDispatch);

// The same measurement as BM_SignalDispatch with a float argument passed to each listener, so the
// difference between the two is the cost of carrying a value.
void BM_TypedSignalDispatch(benchmark::State& state) {
  engine::World world;
  castra::LanternTypedSignal<float> signal;
  for (int i = 0; i < kListeners; ++i)
    signal.AddCallback(world.CreateObject("l")->AddComponent<Listener>(), &Listener::OnMoney);
  const long before = g_allocations;
  for (auto _ : state) signal.Dispatch(1.0f);
  state.counters["allocs_per_dispatch"] =
      benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
  state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations() * kListeners),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypedSignalDispatch);

void BM_InjectorLookupByType(benchmark::State& state) {
  engine::World world;
  auto& inj = castra::LanternInjector::the();
  inj.SetObject(world.CreateObject("r")->AddComponent<Registered>());
  // The injector is fetched again on every pass, so the time includes the() as well as the lookup,
  // as in a normal call.
  for (auto _ : state) benchmark::DoNotOptimize(castra::LanternInjector::the().InjectInstance<Registered>());
}
BENCHMARK(BM_InjectorLookupByType);

void BM_WorldFrame10000EmptyUpdates(benchmark::State& state) {
  engine::World world;
  world.SetClock(std::make_unique<engine::ManualClock>());
  for (int i = 0; i < 10000; ++i) world.CreateObject("c")->AddComponent<Empty>();
  world.Step(1.0f / 30.0f);  // the components' Start
  for (auto _ : state) world.Step(1.0f / 30.0f);
  state.SetLabel("one frame");
}
// The time reported is for the whole frame: 200 microseconds, the target above, comes to 20 ns for
// each of the 10000 components.
BENCHMARK(BM_WorldFrame10000EmptyUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
