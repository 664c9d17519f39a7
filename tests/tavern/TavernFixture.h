#pragma once
// A headless world with the tavern's neighbours: a fresh player state, recording
// notifications and analytics, server time that has answered, and a time manager that
// runs the persistent timers.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "services/FakeLocalNotifications.h"
#include "services/FakeTimeRetriever.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"
#include "tavern/TavernController.h"

namespace castra::test {

// Keeps every event in sending order, tagged with the call it came through, so tests can check
// names, parameters and counts.
class TavernAnalytics : public engine::Component, public IAnalytics {
 public:
  struct Event {
    std::string kind, name;
    Params params;
    // Gives the first parameter with this name. A missing one yields an empty string, so it looks
    // the same as one sent empty.
    std::string Param(const std::string& n) const {
      for (auto& p : params)
        if (p.first == n) return p.second;
      return "";
    }
  };
  void SendCustomAnalitic(const std::string& e, const Params& p) override { events.push_back({"custom", e, p}); }
  void SendUniqueAnalitic(const std::string& e) override { events.push_back({"unique", e, {}}); }
  void SendNamedAnalitic(const std::string& e, const Params& p) override { events.push_back({"named", e, p}); }
  void BroadCastAnalytic(const std::string& e, const Params& p) override { events.push_back({"broadcast", e, p}); }
  void SetCurrentVideoSource(CurrentVideoSource s) override { source = s; }
  // Matches by name alone, whatever kind of call sent the event, and returns copies that later
  // events do not change.
  std::vector<Event> Named(const std::string& name) const {
    std::vector<Event> out;
    for (auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }
  std::vector<Event> events;
  CurrentVideoSource source = CurrentVideoSource::Default;
};

class TavernTest : public TestWorld {
 protected:
  TavernTest() {
    PlayerPrefsController::ResetToProcessStart();
    // This limit is static, so it is set here and put back in the destructor, which keeps one
    // test's value out of the next.
    ConfigPrefsController::tavernWaveUnlockCondition = -1;
    TavernController::ResetTavernTimerAsset();
    TavernController::availableChallenges.clear();
    services = engine::GameObject::Create("Services");
    services->SetDontDestroyOnLoad(true);
    notifications = services->AddComponent<FakeLocalNotifications>();
    analytics = services->AddComponent<TavernAnalytics>();
    time = services->AddComponent<FakeTimeRetriever>();
    // The tavern treats missing server time as having no connection, so the answer is given before
    // any controller exists.
    time->Answer(1.7e9);
    auto& inj = LanternInjector::the();
    inj.SetObject<ILanternEngineLocalNotifications>(notifications);
    inj.SetObject<IAnalytics>(analytics);
    inj.SetObject<IGameAnalytics>(analytics);
    inj.SetObject<ILanternEngineTimeRetriever>(time);
    manager = services->AddComponent<LanternTimeManager>();
    inj.SetObject<LanternTimeManager>(manager);
    manager->Initialize(nullptr, false);
    // Lets a player save also store the persistent timers. The destructor clears the hooks so they
    // do not outlast the test.
    PlayerPrefsController::hooks.saveKeyedTimers = [] { LanternTimeManager::TrySaveKeyedTimers(); };
  }
  ~TavernTest() override {
    PlayerPrefsController::hooks = {};
    ConfigPrefsController::tavernWaveUnlockCondition = -1;
  }

  // A tavern controller on its own object, its load-complete callback run.
  TavernController* MakeTavern() {
    tavernObject = engine::GameObject::Create("Tavern");
    TavernController* t = tavernObject->AddComponent<TavernController>();
    PlayerPrefsController::OnLoadInitialComplete.Dispatch();
    return t;
  }
  // Level 11 is the lowest wall level the tests show to open the tavern.
  void Unlock() { PlayerPrefsController::WallLvl = 11; }

  engine::GameObject* services = nullptr;
  engine::GameObject* tavernObject = nullptr;
  FakeLocalNotifications* notifications = nullptr;
  TavernAnalytics* analytics = nullptr;
  FakeTimeRetriever* time = nullptr;
  LanternTimeManager* manager = nullptr;
};

}  // namespace castra::test
