// The headless cold start, as `castra --headless` makes it: the logo, the splash and the
// services' start-up on default settings (local clock, cloud folder), up to the frame in
// which "MainScene" is active. Wall time per start; the counter game_s is the game time it
// took, which shows that no start waits for the 10 s time-out.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "services/LanternEngine.h"
#include "services/LanternEnginePrivacy.h"

namespace {

void BM_ColdStart(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / ("castra-coldstart-" + std::to_string(::getpid()));
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataFolder(dir.string());
    engine::Prefs::OpenDefault();
    castra::HeadlessBattle::ResetProcessState();
    castra::LanternInjector::the().Reset();
    castra::LanternEnginePrivacy::acceptOnStart = true;
    state.ResumeTiming();
    {
      engine::World world;
      castra::SetUpGame(world, castra::GameStart::Boot);
      world.scenes().LoadScene("LogoScene");
      world.RunUntil(
          [&] {
            auto* e = castra::LanternInjector::the().InjectInstance<castra::LanternEngine>();
            return e && !e->initializing && castra::LanternInjector::the().InjectInstance<castra::MainController>();
          },
          30 * 60);
      gameSeconds = world.time().unscaledTime;
      state.PauseTiming();
    }
    engine::Prefs::Close();
    state.ResumeTiming();
  }
  state.counters["game_s"] = gameSeconds;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
