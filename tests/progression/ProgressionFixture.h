/*
 * Gives each window test a fresh world with scripted services in the global injector. The
 * constructor clears static state, registers the templates, loads the preferences and then creates
 * the components and publishes them by interface; the destructor withdraws them again. Tests steer
 * the fakes through their public fields, open a window with Open, advance frames and read the
 * recorded calls back.
 */
#pragma once
// The progression windows on the headless world: the window stack, the time scale and the
// interface sounds of a scene, the interface and progression templates, and scriptable
// fakes of the engine facade (rewarded videos), analytics, sharing and the display.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "interface/InterfaceResources.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "progression/BankController.h"
#include "progression/ProgressionResources.h"
#include "services/FakeTimeRetriever.h"
#include "services/FakeLocalNotifications.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "services/ILanternEngineSocial.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/UIBuilder.h"
#include "game/FlowFixture.h"
#include "support/TestWorld.h"

namespace castra::test {

// Rewarded videos as a test scripts them: loaded or not, a show that is accepted or
// refused, then a playback that the test ends completed or skipped (or never ends).
class FakeVideoEngine : public engine::Component, public ILanternEngine {
 public:
  void AutoSave() override {}
  bool IsVideoRewardLoaded() override { return loaded; }
  bool ShowMediationInterstitial() override { return false; }
  void SubmitToLeaderboard(long long, int) override {}
  bool ShowMediationVideoReward() override {
    // Refused requests are counted too, so a test can tell a request that was turned down from one
    // that was never made.
    ++showRequests;
    // A showing that is already running also refuses a new one, and a refusal leaves playing and
    // completed as they were.
    if (!loaded || refuse || playing) return false;
    playing = true;
    // Clears the result of the previous showing; otherwise a video watched earlier would make the
    // new one look completed as soon as it stopped.
    completed = false;
    return true;
  }
  bool IsVideoRewardPlaying() override { return playing; }
  bool IsVideoRewardCompleted() override { return completed; }
  // The showing ends: watched to the end or skipped.
  void Finish(bool watched) {
    // Both flags change between two frames, so code that polls sees the end of the showing
    // together with its result.
    playing = false;
    completed = watched;
  }

  // Videos are available by default, so a test needs to set this only for the case without one.
  bool loaded = true;
  bool refuse = false;
  bool playing = false;
  bool completed = false;
  int showRequests = 0;
};

using FakeAnalytics = RecordingGameAnalytics;

class FakeSocial : public engine::Component, public ILanternEngineSocial {
 public:
  void RateApp() override { ++rated; }
  int rated = 0;
};

// Stands in for the home screen that the windows report to. It records each call and opens
// nothing, so a test can check where a window wanted to lead the player.
class FakeMenuHost : public engine::Component, public UIMenuHost {
 public:
  void OpenStore(int panel, bool unlockingTutorial) override { stores.push_back({panel, unlockingTutorial}); }
  void BackFromUpgradeWindow() override { ++backs; }
  void RefreshUpgradeButtons() override { ++refreshes; }
  // One entry for each OpenStore call, in call order: the panel and the tutorial flag.
  std::vector<std::pair<int, bool>> stores;
  int backs = 0;
  int refreshes = 0;
};

class ProgressionTest : public TestWorld {
 protected:
  ProgressionTest() {
    // Player state is static and survives from test to test, so it is cleared before LoadInitial
    // fills it and before any component that might read it is created.
    PlayerPrefsController::ResetToProcessStart();
    ResetCounters();
    engine::Time::SetTimeScale(1);
    InterfaceResources::Register();
    ProgressionResources::Register();
    PlayerPrefsController::LoadInitial(false);
    scene = engine::GameObject::Create("UI");
    layers = scene->AddComponent<UILayersController>();
    time = scene->AddComponent<TimeController>();
    sfx = scene->AddComponent<SfxUIController>();
    services = engine::GameObject::Create("Services");
    video = services->AddComponent<FakeVideoEngine>();
    analytics = services->AddComponent<FakeAnalytics>();
    social = services->AddComponent<FakeSocial>();
    host = services->AddComponent<FakeMenuHost>();
    LanternInjector::the().SetObject<ILanternEngine>(video);
    LanternInjector::the().SetObject<IAnalytics>(analytics);
    // The same object is published under both analytics interfaces, so events sent through either
    // one end up in a single record.
    LanternInjector::the().SetObject<IGameAnalytics>(analytics);
    LanternInjector::the().SetObject<ILanternEngineSocial>(social);
    LanternInjector::the().SetObject<UIMenuHost>(host);
    clockService = services->AddComponent<FakeTimeRetriever>();
    notifications = services->AddComponent<FakeLocalNotifications>();
    LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(clockService);
    LanternInjector::the().SetObject<ILanternEngineLocalNotifications>(notifications);
  }
  // The injector is global and outlives the fixture. Each interface set in the constructor is
  // removed here, so that the next test cannot be handed a component of this one. BankController
  // is removed as well, for tests that made a bank.
  ~ProgressionTest() override {
    LanternInjector::the().RemoveObject<ILanternEngine>();
    LanternInjector::the().RemoveObject<IAnalytics>();
    LanternInjector::the().RemoveObject<IGameAnalytics>();
    LanternInjector::the().RemoveObject<ILanternEngineSocial>();
    LanternInjector::the().RemoveObject<UIMenuHost>();
    LanternInjector::the().RemoveObject<ILanternEngineTimeRetriever>();
    LanternInjector::the().RemoveObject<ILanternEngineLocalNotifications>();
    LanternInjector::the().RemoveObject<BankController>();
    ResetCounters();
    engine::Time::SetTimeScale(1);
  }
  // Runs in both the constructor and the destructor, because these static counters would otherwise
  // carry over into the next test or into another suite.
  static void ResetCounters() {
    using C = ConfigPrefsController;
    C::adsVideoCounter = C::adsVideoDamageCounter = C::adsVideoDamageCounterSeen = 0;
    BankController::rewardCalculated = false;
  }
  // Server time known and running at `t`.
  void ServerTime(double t) {
    clockService->SetPaused(false);
    clockService->Answer(t);
  }
  // Conquers the first `count` colonies at level 0.
  static void Colonies(int count) {
    // Counting starts at 1, so index 0 stays untouched: Colonies(4) marks entries 1 to 4. The
    // count must stay below the size of CitiesConquered.
    for (int c = 1; c <= count; ++c) PlayerPrefsController::CitiesConquered[static_cast<size_t>(c)] = true;
  }
  BankController* NewBank() {
    // The bank gets an object of its own and is initialized by hand, so a test must prepare
    // colonies and server time before it calls this.
    auto* bank = engine::GameObject::Create("Bank")->AddComponent<BankController>();
    bank->Initialize();
    return bank;
  }
  // Creates a window by its resource path.
  engine::GameObject* Open(const std::string& path) { return engine::Resources::Instantiate(path); }
  void PressBack() {
    // The key is only queued here; the windows react to it during the frame that follows.
    engine::Input::InjectBackKey();
    Step();
  }
  float Money() const { return PlayerPrefsController::playerMoney(); }

  engine::GameObject* scene = nullptr;
  engine::GameObject* services = nullptr;
  UILayersController* layers = nullptr;
  TimeController* time = nullptr;
  SfxUIController* sfx = nullptr;
  FakeVideoEngine* video = nullptr;
  FakeAnalytics* analytics = nullptr;
  FakeSocial* social = nullptr;
  FakeMenuHost* host = nullptr;
  FakeTimeRetriever* clockService = nullptr;
  FakeLocalNotifications* notifications = nullptr;
};

}  // namespace castra::test
