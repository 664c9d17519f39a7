// The tavern's archery run played headless, as `castra --headless --minigame --autoplay`
// plays it: "DailyMissionScene" loaded on the store's current day, the scripted archer
// shooting, every frame at 1/30 s until the run ends.
//   BM_Minigame/14  the last day (quest 15): the biggest wave, with siege engines
//   BM_Minigame/0   the first day (quest 1)
// The lesson of the first run is marked done, so only the wave is measured.
// Counters: sim_x = seconds of the run simulated per wall-clock second; peak_rss_MB = the
// process's peak resident memory (getrusage ru_maxrss).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/PeakRss.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "game/HeadlessMinigame.h"
#include "state/PlayerPrefsController.h"
#include "tavern/ChallengeTutorialController.h"
#include "tavern/TavernController.h"

namespace {

using castra::bench::PeakRssMegabytes;

void BM_Minigame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const int day = static_cast<int>(state.range(0));
  double seconds = 0;
  long long frames = 0;
  std::string outcome;
  unsigned seed = 1;
  for (auto _ : state) {
    engine::Prefs::UseMemoryStore();
    castra::PlayerPrefsController::ResetToProcessStart();
    castra::TavernController::weekliesCompleted(day / 5);
    castra::TavernController::dailiesCompleted(day % 5);
    castra::ChallengeTutorialController::challengeTutorialDone(true);
    castra::HeadlessMinigame run({.seed = seed++, .autoplay = true});
    if (!run.Start()) {
      state.SkipWithError("the run could not start");
      return;
    }
    const auto& r = run.Run();
    seconds += r.seconds;
    frames += r.frames;
    outcome = r.outcome;
  }
  state.counters["sim_x"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
  state.counters["sim_s"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
  state.SetLabel(outcome);
}

BENCHMARK(BM_Minigame)->Arg(14)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
