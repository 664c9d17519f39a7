// A full load and a full save of the player state through the SQLite store.
//   BM_FullSave: every save group's keys written and committed in one transaction.
//   BM_FullLoad: the store file opened and read, then every field loaded from it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "state/PlayerPrefsController.h"

namespace {

using castra::PlayerPrefsController;
using engine::Prefs;
namespace fs = std::filesystem;

fs::path BenchDir() {
  static fs::path dir = fs::temp_directory_path() / ("castra-bench-state-" + std::to_string(::getpid()));
  return dir;
}

void Fill(int n) {
  using P = PlayerPrefsController;
  P::playerLevel = 10 + n % 100;
  P::playerExp = static_cast<float>(n) * 0.25f;
  P::WallLvl = n % 170;
  P::heroeLvl.fill(n % 100);
  P::UnitsTechSpear.fill(n % 3);
  P::UnitsTechMelee.fill(n % 3);
  P::GeneralTechBase_TowerDamage = n % 25;
  for (int i = 0; i < P::kCityCount; ++i) {
    P::CitiesConquered[i] = (i + n) % 2 == 0;
    P::CitiesLevel[i] = n % 4;
    P::CitiesStars[i] = n % 4;
  }
  P::tutorialSteps.fill(true);
  P::cardEffectArray.assign(40, castra::CardEffect::TowerDamage);
  P::cardGradeArray.assign(40, castra::CardGrade::Silver);
}

// Every group, without their per-frame flush, then one commit.
void SaveAll() {
  using P = PlayerPrefsController;
  P::SaveBoughtBuilding();
  P::SaveBoughtGeneralTech();
  P::SaveBoughtUnitTech();
  P::SaveCitiesConquered();
  P::SaveTutorial();
  P::SaveSoundPrefs();
  P::SaveSpeedPrefs();
  P::SaveCards();
  P::SaveStartInvasion(std::vector<castra::ArmyType>(15, castra::ArmyType::Soldier), std::vector<int>(15, 1));
  Prefs::Save();
}

void Prepare() {
  engine::Log::SetEcho(false);
  fs::remove_all(BenchDir());
  Prefs::OpenFolder(BenchDir().string());
  PlayerPrefsController::ResetToProcessStart();
  PlayerPrefsController::LoadInitial(false);
  Fill(1);
  SaveAll();
}

void BM_FullSave(benchmark::State& state) {
  Prepare();
  int n = 0;
  for (auto _ : state) {
    Fill(++n);
    SaveAll();
  }
  state.counters["keys"] = static_cast<double>(Prefs::Count());
  Prefs::Close();
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

void BM_FullLoad(benchmark::State& state) {
  Prepare();
  Prefs::Close();
  for (auto _ : state) {
    Prefs::OpenFolder(BenchDir().string());
    PlayerPrefsController::LoadInitial(false);
    state.PauseTiming();
    Prefs::Close();
    state.ResumeTiming();
  }
  state.counters["keys"] = static_cast<double>(Prefs::Count());
  fs::remove_all(BenchDir());
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
