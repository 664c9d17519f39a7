#pragma once
// One home wave of "MainScene" fought headless from start to outcome, at a fixed frame
// time and as fast as the CPU allows, and the one-line report of how it went. The castra
// executable's --battle runs it; tests and the battle benchmark drive it frame by frame.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "framework/Callback.h"
#include "game/BattleAutoplayer.h"
#include "state/BattleOutcome.h"

namespace engine {
class World;
}

namespace castra {

class MainController;

// What a battle came to. Seconds and frames run from the wave's start to the frame in
// which its outcome was detected; money and experience include late kills up to the
// outcome path.
struct BattleReport {
  int wave = 0;
  std::string outcome = "unfinished";  // "victory", "defeat" or "unfinished"
  double battleSeconds = 0;             // scaled game time
  int enemiesKilled = 0;                // kills announced by the flow controller
  int soldiersLost = 0;                 // the player's soldiers that fell or fled
  float gateLife = 0;                   // the gate's life left at the outcome
  float moneyGained = 0;
  float experienceGained = 0;
  long long frames = 0;
  // After the outcome's save: the player's money and play time as the store now holds them.
  float money = 0;
  float playTime = 0;

  // {"wave":N,"outcome":"...",...} on one line, in the order above.
  std::string ToJson() const;
};

// Runs the battle on the current world, which must be fresh or hold only what a battle
// may replace: loading "MainScene" replaces the scene. It never reads the wall clock and
// draws every random number from the world's seeded source, so a seed and a store give
// the same battle frame for frame.
class HeadlessBattle {
 public:
  struct Options {
    int wave = 1;  // 0: the wave the store is at
    bool autoplay = false;
    float frameTime = 1.0f / 30.0f;
    double maxBattleSeconds = 3600;  // a battle still running then ends "unfinished"
    // A city of the map (1..120): the battle is its invasion, or with `defendColony` its
    // colony's defence, reached the player's way: map, tap, window, start.
    int city = 0;
    bool defendColony = false;
    // Come in through the start-up (logo, splash, the services) rather than straight into
    // "MainScene".
    bool boot = false;
  };

  explicit HeadlessBattle(Options options);
  ~HeadlessBattle();
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  // Registers the game's scenes, loads "MainScene" on the store as it is (the tutorial
  // counts as done), sets the wave and starts it. False, logged, when it cannot.
  bool Start();
  // One frame: the scripted player's presses, then the world's step. False once the
  // outcome path has run or the time limit passed.
  bool StepFrame();
  // Start, then frames until the end.
  BattleReport Run();
  // After an outcome, starts the next home wave in the same scene with a new report, as
  // a player pressing next wave would. False, logged, when it cannot.
  bool NextWave();

  const BattleReport& report() const { return report_; }
  MainController* main() const;
  const BattleAutoplayer& autoplayer() const { return autoplayer_; }
  bool finished() const { return finished_; }

  // Writes into the open store the saved game of a player far into the campaign: wall,
  // towers, archers and catapults raised, every unit technology at its top tier, full
  // cohorts, the tutorial done. Tests and the battle benchmark fight with it.
  static void WriteVeteranStore();
  // Writes into the open store an empire that holds every city of the map but the one
  // farthest from the capital, whose mercenaries were announced on earlier visits; returns
  // that city. Its invasion is the latest a campaign comes to.
  static int WriteLateEmpire();

  // Puts the process-wide game state back as a fresh process has it, so that one process
  // can fight several battles that do not know of each other (tests, benchmarks).
  static void ResetProcessState();

 private:
  void CountLosses();
  // The map road of an invasion or a colony defence, up to the battle's start.
  bool StartCampaign();
  void FillArmy();

  Options options_;
  BattleReport report_;
  BattleAutoplayer autoplayer_;
  Callback<> onKill_;
  double startTime_ = 0;
  long long startFrame_ = 0;
  bool started_ = false;
  bool detected_ = false;
  bool finished_ = false;
  double afterOutcome_ = 0;
  std::unordered_set<uint64_t> lost_;
};

}  // namespace castra
