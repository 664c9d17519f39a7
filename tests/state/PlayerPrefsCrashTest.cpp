// A game process killed at random moments while it saves: the store must open, and every
// save group must hold the values of one save, never a mix of two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "StateFixture.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace castra {
namespace {

using engine::Prefs;
using P = PlayerPrefsController;
namespace fs = std::filesystem;

// Iteration n writes values derived from n into three groups, each in its own frame slot.
void Fill(int n) {
  P::WallLvl = n;
  P::BankLvl = n;
  P::ArchersLvl = n;
  P::heroeSelected = {static_cast<HeroeType>(n % 8), static_cast<HeroeType>((n + 1) % 8)};
  for (int& l : P::heroeLvl) l = n;
  for (auto& a : P::TowerAmmo) a = static_cast<TowerAmmoType>(n % 2);
  P::TowerLvl = P::TowerAmmoSmallLvl = P::TowerAmmoBigLvl = n;
  P::CatapultLvl = P::CatapultAmmoSmallLvl = P::CatapultAmmoBigLvl = n;
  for (int i = 0; i < P::kCityCount; ++i) {
    P::CitiesConquered[i] = n % 2 == 1;
    P::CitiesLevel[i] = n;
    P::CitiesStars[i] = n % 4;
  }
  for (int i = 0; i < P::kMercenaryCount; ++i) P::UnitsTechMercenary[i] = n % 2 == 1;
  P::playerLevel = n + 1;
  P::playerExp = static_cast<float>(n) * 0.5f;
}

// The iteration a group's stored keys belong to, or -2 when they disagree.
int DefenceIteration() {
  const int n = Prefs::GetInt("wallLvl", -1);
  bool ok = Prefs::GetInt("bankLvl", -9) == n && Prefs::GetInt("archersLvl", -9) == n &&
            Prefs::GetInt("towerLvl", -9) == n && Prefs::GetInt("towerAmmoSmallLvl", -9) == n &&
            Prefs::GetInt("towerAmmoBigLvl", -9) == n && Prefs::GetInt("catapultLvl", -9) == n &&
            Prefs::GetInt("catapultAmmoSmallLvl", -9) == n && Prefs::GetInt("catapultAmmoBigLvl", -9) == n &&
            Prefs::GetInt("heroSelected_0", -9) == n % 8 && Prefs::GetInt("heroSelected_1", -9) == (n + 1) % 8;
  for (int i = 0; i < 7; ++i) ok = ok && Prefs::GetInt("heroLevel_" + std::to_string(i), -9) == n;
  for (int i = 0; i < 6; ++i) ok = ok && Prefs::GetInt("towerAmmo_" + std::to_string(i), -9) == n % 2;
  return ok ? n : -2;
}

int MapIteration() {
  const int n = Prefs::GetInt("citiesLevel_0", -1);
  bool ok = true;
  for (int i = 0; i < P::kCityCount && ok; ++i) {
    const std::string s = std::to_string(i);
    ok = Prefs::GetInt("citiesLevel_" + s, -9) == n && Prefs::GetInt("citiesStars_" + s, -9) == n % 4 &&
         Prefs::GetInt("citiesConquered_" + s, -9) == n % 2;
  }
  for (int i = 0; i < 9 && ok; ++i) ok = Prefs::GetInt("mercenary_" + std::to_string(i), -9) == n % 2;
  return ok ? n : -2;
}

int StatsIteration() {
  const int n = Prefs::GetInt("playerLevel", 0) - 1;
  return Prefs::GetFloat("playerExp", -1.0f) == static_cast<float>(n) * 0.5f ? n : -2;
}

class Crash : public test::StateTest {};

TEST_F(Crash, AGameKilledWhileSavingLeavesWholeSaveGroups) {
  const fs::path dir = fs::temp_directory_path() / ("castra-crash-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::mt19937 rng(99);
  int lastDefence = -1;
  int rounds = 0;
  for (; rounds < 20; ++rounds) {
    Prefs::UseMemoryStore();  // nothing of SQLite open across fork
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      engine::Log::SetEcho(false);
      if (!Prefs::OpenFolder(dir.string())) _exit(3);
      int n = Prefs::GetInt("wallLvl", 0);
      for (;;) {
        Fill(++n);
        Frame();
        P::SaveBoughtBuilding();   // flushes: defence now, stats pending
        P::SaveCitiesConquered();  // same frame: map, characters, stats pending
        Frame();
        P::SaveFinishedWave();  // flushes all of the above
      }
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(2000, 40000)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);

    log.lines.clear();
    ASSERT_TRUE(Prefs::OpenFolder(dir.string()));
    EXPECT_FALSE(log.Contains("moved it to")) << "round " << rounds;
    if (!Prefs::HasKey("wallLvl")) continue;  // killed before the first flush
    const int defence = DefenceIteration();
    const int map = MapIteration();
    const int stats = StatsIteration();
    ASSERT_GE(defence, 0) << "defence keys of two saves, round " << rounds;
    if (Prefs::HasKey("citiesLevel_0")) {
      ASSERT_GE(map, 0) << "map keys of two saves, round " << rounds;
    }
    if (Prefs::HasKey("playerLevel")) {
      ASSERT_GE(stats, 0) << "player stats of two saves, round " << rounds;
    }
    // Groups may come from different saves (a later group can wait for the next frame's
    // flush), but never from a newer save than the defence group, which flushes first.
    EXPECT_LE(map, defence);
    EXPECT_GE(defence, lastDefence);
    lastDefence = defence;
    // And the game loads from it.
    P::ResetToProcessStart();
    P::LoadInitial(false);
    EXPECT_EQ(P::WallLvl, defence);
  }
  Prefs::UseMemoryStore();
  EXPECT_GT(lastDefence, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace castra
