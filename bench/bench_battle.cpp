// Whole late home waves fought headless, as `castra --battle` fights them: the main scene
// loaded, the wave started, every frame at 1/30 s until the outcome path has run.
//   BM_HomeWave/80/1  wave 80 (an army with its siege boss) against a veteran's store
//                     (every defence and power raised), the scripted player spawning
//                     troops and firing the towers, both catapults, both showers and the
//                     war cry, the wall archers shooting: the whole wave is fought out
//   BM_HomeWave/61/0  wave 61 (a horde) against a fresh store and an idle player: the
//                     enemies reach the gate and break it
// Counters: battle_x = seconds of battle simulated per wall-clock second; peak_rss_MB =
// the process's peak resident memory (getrusage ru_maxrss).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/PeakRss.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "game/HeadlessBattle.h"

namespace {

using castra::bench::PeakRssMegabytes;

void BM_HomeWave(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const int wave = static_cast<int>(state.range(0));
  const bool veteran = state.range(1) != 0;
  double battleSeconds = 0;
  long long frames = 0;
  std::string outcome;
  unsigned seed = 1;
  for (auto _ : state) {
    engine::Prefs::UseMemoryStore();
    castra::HeadlessBattle::ResetProcessState();
    if (veteran) castra::HeadlessBattle::WriteVeteranStore();
    engine::World world;
    world.SetClock(std::make_unique<engine::ManualClock>());
    world.random().Seed(seed++);
    castra::HeadlessBattle battle({.wave = wave, .autoplay = veteran});
    const castra::BattleReport r = battle.Run();
    battleSeconds += r.battleSeconds;
    frames += r.frames;
    outcome = r.outcome;
  }
  state.counters["battle_x"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
  state.counters["battle_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kAvgIterations);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
  state.SetLabel(outcome);
  castra::HeadlessBattle::ResetProcessState();
}

BENCHMARK(BM_HomeWave)->Args({80, 1})->Args({61, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
