// The world map and the invasions it starts.
//   BM_MapSceneBuild   "MapScene" built: 121 city icons, the display, the army and colony
//                      windows, and the first frame that styles the cities
//   BM_LateInvasion    the invasion of the map's farthest city (strength 120) by a
//                      veteran's store whose empire reaches it, the player's road from the
//                      map's tap to the outcome, autoplayed
// Counters: battle_x = seconds of battle simulated per wall-clock second; sim_x = every
// second of game time the run simulates (the map, the loading hold, the battle and what
// follows the outcome) per wall-clock second; peak_rss_MB = the process's peak resident
// memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/PeakRss.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "map/WorldMapData.h"

namespace {

using castra::bench::PeakRssMegabytes;

void BM_MapSceneBuild(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Prefs::UseMemoryStore();
  castra::HeadlessBattle::ResetProcessState();
  engine::World world;
  world.SetClock(std::make_unique<engine::ManualClock>());
  castra::SetUpGame(world);
  castra::WorldMapData::Get();  // the map's data is read once per process
  for (auto _ : state) {
    world.scenes().LoadScene("MapScene");
    world.Step(1.0f / 30.0f);  // built at the end of this frame
    world.Step(1.0f / 30.0f);  // its first frame
  }
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

void BM_LateInvasion(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double battleSeconds = 0;
  double gameSeconds = 0;
  std::string outcome;
  unsigned seed = 1;
  for (auto _ : state) {
    engine::Prefs::UseMemoryStore();
    castra::HeadlessBattle::ResetProcessState();
    castra::HeadlessBattle::WriteVeteranStore();
    const int city = castra::HeadlessBattle::WriteLateEmpire();
    engine::World world;
    world.SetClock(std::make_unique<engine::ManualClock>());
    world.random().Seed(seed++);
    castra::HeadlessBattle battle({.wave = 0, .autoplay = true, .city = city});
    const castra::BattleReport r = battle.Run();
    battleSeconds += r.battleSeconds;
    gameSeconds += world.time().time;
    outcome = r.outcome;
  }
  state.counters["battle_x"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
  state.counters["sim_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["battle_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
  state.SetLabel(outcome);
  castra::HeadlessBattle::ResetProcessState();
}

BENCHMARK(BM_MapSceneBuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LateInvasion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
