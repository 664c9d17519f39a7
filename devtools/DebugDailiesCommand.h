#pragma once
// Commands on the tavern's missions and the archery mini-game. The tavern controller comes
// from a live delegation added once (bound to the panel) and is held as a weak handle, so
// a command after a scene change never reaches a destroyed one.
#include <string>

#include "devtools/AbstractCommanderHolder.h"
#include "engine/Object.h"

namespace castra {

class TavernController;

class DebugDailiesCommand : public AbstractCommanderHolder {
 public:
  DebugDailiesCommand();
  std::string typeName() const override { return "DebugDailiesCommand"; }

  engine::Ref<TavernController> tavernController;
  std::string dailyMisionScene = "DailyMissionScene";

  void SetTavernController(TavernController* controller);
  void CMD_WinChallenge();
  void CMD_SetDailiesCompleted(int value);
  void CMD_SetChallengesCompleted(int value);
  void CMD_SetWeekliesCompleted(int value);
  void CMD_CompleteDaily();
  void CMD_DailyAndChallengeComplete();
  void CMD_RewardClaimed();
  void CMD_SetTimer(float timeInSeconds);
  void CMD_RerollChallenge();
  void CMD_GoToChallengeState();
  void CMD_ResetChallengeTutorial();
  void CMD_SkipChallengeTutorial();

 protected:
  void OnInit(engine::Object* owner) override;
};

}  // namespace castra
