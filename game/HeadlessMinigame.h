#pragma once
// One archery run played headless on the current tavern day: "DailyMissionScene" loaded on
// a fresh world, stepped at full speed until the run ends (or a time bound passes), then
// reported as one JSON line. The store is whatever is open (a fresh one, or the player's).
#include <memory>
#include <string>

#include "game/MinigameAutoplayer.h"

namespace engine {
class World;
}

namespace castra {

class HeadlessMinigame {
 public:
  struct Options {
    unsigned seed = 1;
    bool autoplay = false;
    float frameTime = 1.0f / 30.0f;
    double maxSeconds = 600;  // game time before the run is reported unfinished
  };
  struct Report {
    int quest = 0;
    std::string outcome = "unfinished";  // "victory", "defeat", "unfinished"
    double seconds = 0;
    long long frames = 0;
    std::string tutorial = "skipped";  // "ran", "skipped"
    int arrowsFired = 0;
    int enemiesExpired = 0;
    int enemiesTotal = 0;
    int livesLeft = 0;
    std::string ToJson() const;
  };

  explicit HeadlessMinigame(Options o);
  ~HeadlessMinigame();
  // Builds the world and loads the scene; false when it cannot.
  bool Start();
  // One frame; false once the run has ended or the bound has passed (the report is final).
  bool StepFrame();
  // The whole run.
  const Report& Run();
  const Report& report() const { return report_; }
  engine::World& world() { return *world_; }

 private:
  void Finish();
  Options options_;
  std::unique_ptr<engine::World> world_;
  MinigameAutoplayer autoplayer_;
  Report report_;
  bool done_ = false;
};

}  // namespace castra
