// The desktop's drawing of a crowded battle, in software (no window, no GPU): home wave
// 80 of a veteran's store, fought 20, 40 (the fullest field) and 70 s (after the outcome) in, then each
// iteration brings the battlefield markers up to date and draws the whole frame (field,
// markers with glyphs and bars, every canvas) into a 1280 x 720 picture.
//   BM_CrowdedFrameSoftware  one frame; counters: soldiers on the field
//   BM_DisplayRefresh        the display's own refresh of one frame (bars, meters, every
//                            battle control) in the same battle, 40 s in
#include <benchmark/benchmark.h>

#include <memory>

#include "app/BattlefieldView.h"
#include "battle/CohortSoldier.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/desktop/DesktopHost.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "ui/UIController.h"

namespace {

void BM_CrowdedFrameSoftware(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Prefs::UseMemoryStore();
  castra::HeadlessBattle::ResetProcessState();
  castra::HeadlessBattle::WriteVeteranStore();
  engine::World world;
  world.SetClock(std::make_unique<engine::ManualClock>());
  world.random().Seed(3);
  const int seconds = static_cast<int>(state.range(0));
  castra::HeadlessBattle battle({.wave = 80, .autoplay = true});
  if (!battle.Start()) {
    state.SkipWithError("the battle did not start");
    return;
  }
  for (int i = 0; i < seconds * 30 && battle.StepFrame(); ++i) {
  }
  engine::DesktopHost host;
  if (!host.OpenOffscreen(1280, 720)) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto* view = world.CreateObject("View")->AddComponent<castra::BattlefieldView>();
  for (auto _ : state) {
    view->Refresh();
    host.Draw(world);
  }
  state.counters["soldiers"] = static_cast<double>(world.FindObjectsOfType<castra::CohortSoldier>().size());
  castra::HeadlessBattle::ResetProcessState();
}

void BM_DisplayRefresh(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Prefs::UseMemoryStore();
  castra::HeadlessBattle::ResetProcessState();
  castra::HeadlessBattle::WriteVeteranStore();
  engine::World world;
  world.SetClock(std::make_unique<engine::ManualClock>());
  world.random().Seed(3);
  castra::HeadlessBattle battle({.wave = 80, .autoplay = true});
  if (!battle.Start()) {
    state.SkipWithError("the battle did not start");
    return;
  }
  for (int i = 0; i < 40 * 30 && battle.StepFrame(); ++i) {
  }
  auto* ui = castra::LanternInjector::the().InjectInstance<castra::UIController>();
  if (!ui) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) ui->Update();
  state.SetLabel(castra::ToString(castra::MainController::worldScreen));
  castra::HeadlessBattle::ResetProcessState();
}

BENCHMARK(BM_DisplayRefresh)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK(BM_CrowdedFrameSoftware)->Arg(20)->Arg(40)->Arg(70)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
