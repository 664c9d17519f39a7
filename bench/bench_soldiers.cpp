// Soldiers at battle size on the home field: squads of every kind on both sides march,
// search, steer, fight, throw and fall for 30 s of battle. Reports battle seconds
// simulated per wall second (sim_x_realtime) for the whole frame: soldiers, physics,
// animators and cohorts together.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/BattlefieldLayout.h"
#include "battle/BattlefieldTemplates.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"

using namespace castra;

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kFrames = 30 * 30;

struct Fight {
  std::unique_ptr<engine::World> world;
  engine::ManualClock* clock = nullptr;
  int soldiers = 0;
};

// `squads` squads of eight per side, every kind, in the three lanes.
Fight MakeFight(int squads) {
  engine::Log::SetEcho(false);
  engine::Prefs::UseMemoryStore();
  engine::Prefs::DeleteAll();
  Fight f;
  f.world = std::make_unique<engine::World>();
  auto clock = std::make_unique<engine::ManualClock>();
  f.clock = clock.get();
  f.world->SetClock(std::move(clock));
  f.world->random().Seed(2024);
  RegisterBattleResources();
  PlayerPrefsController::ResetToProcessStart();
  PlayerPrefsController::LoadInitial(false);
  for (auto& s : PlayerPrefsController::tutorialSteps) s = true;
  PlayerPrefsController::playerLevel = 17;  // eight soldiers per squad
  PlayerPrefsController::playerWave(20);
  MainController::worldScreen = WorldScreen::Upgrade;
  WaveController::amountSoldiers = 8 * squads;

  BattlefieldAnchors anchors = BattlefieldLayout::BuiltIn().Build(nullptr);
  engine::GameObject* controller = engine::GameObject::Create("MainController");
  UpgradesController* field = controller->AddComponent<UpgradesController>(anchors);
  controller->AddComponent<WaveController>();
  controller->AddComponent<MainController>();
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  static constexpr UnitType kKinds[] = {UnitType::Sword, UnitType::Spear, UnitType::Mounted, UnitType::Archer};
  for (int i = 0; i < squads; ++i) {
    const UnitType kind = kKinds[i % 4];
    if (field->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, kind, 0, 8, i % 3, false))
      f.soldiers += 8;
    if (Cohort* c = field->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, kind, 0, nullptr)) {
      // Spread the defenders out of the city over the field, as if they had marched.
      c->transform().SetPosition({30.0f + static_cast<float>(i % 4) * 3, 0, static_cast<float>(i % 3 - 1) * 4});
      f.soldiers += 8;
    }
  }
  return f;
}

void BM_SoldierFight(benchmark::State& state) {
  const int squads = static_cast<int>(state.range(0));
  int soldiers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fight f = MakeFight(squads);
    soldiers = f.soldiers;
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) {
      f.clock->Advance(kFrame);
      f.world->Step(kFrame);
    }
    state.PauseTiming();
    f.world.reset();
    state.ResumeTiming();
  }
  state.counters["soldiers"] = soldiers;
  state.counters["sim_x_realtime"] =
      benchmark::Counter(static_cast<double>(kFrames) * kFrame * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoldierFight)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
