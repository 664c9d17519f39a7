/*
 * Runs the bank's status check once at a chosen server time and reports the result. Run clears the
 * process-wide state, registers a fixed clock, loads the main scene for one frame, reads the bank,
 * saves the store and takes the clock away again.
 */
#include "game/HeadlessBank.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "game/GameSetup.h"
#include "progression/BankController.h"
#include "services/FakeTimeRetriever.h"
#include "state/PlayerPrefsController.h"

namespace castra {

std::string BankReport::ToJson() const {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "{\"bank_level\":%d,\"minutes_counted\":%.2f,\"pending_reward\":%d,\"max_reward\":%d,\"paid\":%d}",
                bankLevel, static_cast<double>(minutesCounted), pendingReward, maxReward, paid);
  return buf;
}

BankReport HeadlessBank::Run(double serverTime, bool collect) {
  BankReport report;
  HeadlessBattle::ResetProcessState();
  // ResetProcessState does not cover this flag, so it is cleared here; otherwise a second run in
  // one process would start with the first run's flag.
  BankController::rewardCalculated = false;
  engine::World& world = engine::World::Current();
  SetUpGame(world);
  // A server clock that stands at the given moment and is not paused.
  engine::GameObject* services = engine::GameObject::Create("HeadlessServerTime");
  services->SetDontDestroyOnLoad(true);
  auto* clock = services->AddComponent<FakeTimeRetriever>();
  clock->SetPaused(false);
  clock->Answer(serverTime);
  // Registered before the scene loads, so the bank finds this clock when it starts.
  LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(clock);

  if (world.scenes().LoadScene("MainScene")) world.Step(1.0f / 30.0f);
  auto* main = LanternInjector::the().InjectInstance<MainController>();
  BankController* bank = main ? main->bankController() : nullptr;
  if (bank) {
    report.loaded = true;
    report.minutesCounted = bank->lastMinutesCounted();
    // Payment comes before the pending reward is read, so with collect the report shows what is
    // left after paying.
    if (collect) report.paid = bank->PayReward(false);
    report.bankLevel = PlayerPrefsController::BankLvl;
    report.pendingReward = PlayerPrefsController::pendingBankReward();
    report.maxReward = bank->GetMaxReward(PlayerPrefsController::BankLvl);
  } else {
    engine::Log::Error("BANK - the main scene has no bank");
  }
  PlayerPrefsController::CheckpointSave();
  engine::Prefs::Save();
  // The injector entry goes, so later code in this process does not get the fixed time.
  LanternInjector::the().RemoveObject<ILanternEngineTimeRetriever>();
  return report;
}

}  // namespace castra
