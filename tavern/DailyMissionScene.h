#pragma once
// "DailyMissionScene", the archery mini-game, built in code. It runs without "MainScene":
// the services it needs are made here when none is registered, and the tavern's state is
// read and written through the tavern's stored properties.
namespace castra {

class ChallengeArcherBehaviour;

struct DailyMissionSceneParts {
  ChallengeArcherBehaviour* archer = nullptr;
};

class DailyMissionScene {
 public:
  static constexpr const char* kName = "DailyMissionScene";
  // The scene's objects in the current world (the templates are registered with the scenes).
  static DailyMissionSceneParts Build();
};

}  // namespace castra
