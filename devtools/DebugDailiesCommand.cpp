/*
 * Registers the commands on the tavern's missions and the archery game, and forwards each to the
 * state it changes. The counter, win, claim and timer commands go through static members of
 * TavernController, so they need no instance. The reroll is the one command that uses the
 * delegated controller, while the archery game is looked up when its command runs.
 */
#include "devtools/DebugDailiesCommand.h"

#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/TavernController.h"

namespace castra {

// The lambdas capture this, so the holder must stay at its address for as long as its commands can
// be run.
DebugDailiesCommand::DebugDailiesCommand() {
  tabName = "Dailies";
  Command("CMD_WinChallenge", [this] { CMD_WinChallenge(); });
  Command<int>("CMD_SetDailiesCompleted", [this](int v) { CMD_SetDailiesCompleted(v); });
  Command<int>("CMD_SetChallengesCompleted", [this](int v) { CMD_SetChallengesCompleted(v); });
  Command<int>("CMD_SetWeekliesCompleted", [this](int v) { CMD_SetWeekliesCompleted(v); });
  Command("CMD_CompleteDaily", [this] { CMD_CompleteDaily(); });
  Command("CMD_DailyAndChallengeComplete", [this] { CMD_DailyAndChallengeComplete(); });
  Command("CMD_RewardClaimed", [this] { CMD_RewardClaimed(); });
  Command<float>("CMD_SetTimer", [this](float v) { CMD_SetTimer(v); });
  Command("CMD_RerollChallenge", [this] { CMD_RerollChallenge(); });
  Command("CMD_GoToChallengeState", [this] { CMD_GoToChallengeState(); });
  Command("CMD_ResetChallengeTutorial", [this] { CMD_ResetChallengeTutorial(); });
  Command("CMD_SkipChallengeTutorial", [this] { CMD_SkipChallengeTutorial(); });
}

void DebugDailiesCommand::OnInit(engine::Object* owner) {
  LanternInjector::the().LiveReferenceDelegation<TavernController>(
      Callback<TavernController*>(owner, [this](TavernController* c) { SetTavernController(c); }));
}

void DebugDailiesCommand::SetTavernController(TavernController* controller) { tavernController = controller; }

void DebugDailiesCommand::CMD_WinChallenge() {
  auto* game = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  if (!game) {
    Error("DEVTOOLS - CMD_WinChallenge: no archery game is running");
    return;
  }
  game->SetVictory();
}

// The counters index the tavern window's sprites: a value outside their range is logged
// and the default set instead.
void DebugDailiesCommand::CMD_SetDailiesCompleted(int value) {
  TavernController::dailiesCompleted(stored::CheckedIndex(keys::kDailiesCompleted, value));
}
void DebugDailiesCommand::CMD_SetChallengesCompleted(int value) {
  TavernController::challengesCompleted(stored::CheckedIndex(keys::kChallengesCompleted, value));
}
void DebugDailiesCommand::CMD_SetWeekliesCompleted(int value) {
  TavernController::weekliesCompleted(stored::CheckedIndex(keys::kWeekliesCompleted, value));
}
// Sets the won flag alone; the count of completed dailies is not written here.
void DebugDailiesCommand::CMD_CompleteDaily() { TavernController::hasWonDaily(1); }

void DebugDailiesCommand::CMD_DailyAndChallengeComplete() {
  TavernController::hasWonDaily(1);
  // The challenge count is replaced, not incremented: it becomes the dailies count plus one, so 2
  // completed dailies give 3 whatever it held before.
  TavernController::challengesCompleted(TavernController::dailiesCompleted() + 1);
}

void DebugDailiesCommand::CMD_RewardClaimed() { TavernController::hasClaimedReward(1); }
void DebugDailiesCommand::CMD_SetTimer(float timeInSeconds) { TavernController::TavernTimerAsset().currentValue(timeInSeconds); }

void DebugDailiesCommand::CMD_RerollChallenge() {
  // Empty before the delegation has delivered a tavern, and again once that tavern is destroyed.
  TavernController* tavern = tavernController.get();
  if (!tavern) {
    Error("DEVTOOLS - CMD_RerollChallenge: no tavern in this scene");
    return;
  }
  tavern->SetNewChallenge();
}

void DebugDailiesCommand::CMD_GoToChallengeState() { engine::World::Current().scenes().LoadScene(dailyMisionScene); }
// This command and the next write only the stored flag, 0 for not done and 1 for done; no running
// object is told.
void DebugDailiesCommand::CMD_ResetChallengeTutorial() { engine::Prefs::SetInt(keys::kChallengeTutorialDone, 0); }
void DebugDailiesCommand::CMD_SkipChallengeTutorial() { engine::Prefs::SetInt(keys::kChallengeTutorialDone, 1); }

}  // namespace castra
