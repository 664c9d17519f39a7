#pragma once
// "MainScene" loaded on the headless world with recording fakes of the services the flow
// calls (engine facade, analytics, sharing), a saved game past the tutorial, and helpers
// that drive a battle to its outcome without combat: enemies are struck down and the gate
// is broken directly.
#include <string>
#include <vector>

#include "battle/Cohort.h"
#include "battle/CohortData.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortTemplate.h"
#include "battle/GateController.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "services/ILanternEngineSocial.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "map/VictoriesUI.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/UISelectLanguage.h"
#include "support/TestWorld.h"

namespace castra::test {

// The engine facade: records what the flow asked for; a video is loaded on request.
class RecordingEngine : public engine::Component, public ILanternEngine {
 public:
  void AutoSave() override { ++autoSaves; }
  bool IsVideoRewardLoaded() override { return videoLoaded; }
  // As the mediation does: a shown interstitial restarts the counts towards the next one.
  bool ShowMediationInterstitial() override {
    ++interstitials;
    ConfigPrefsController::adsInterstitialCounter = 0;
    PlayerPrefsController::iOSModelShowInterstitial(PlayerPrefsController::iOSModelShowInterstitial() + 5);
    return true;
  }
  void SubmitToLeaderboard(long long score, int leaderIndex) override { scores.push_back({score, leaderIndex}); }

  bool videoLoaded = false;
  int autoSaves = 0;
  int interstitials = 0;
  std::vector<std::pair<long long, int>> scores;
};

// Analytics of both kinds, every event in order of sending.
class RecordingGameAnalytics : public engine::Component, public IAnalytics {
 public:
  struct Event {
    std::string kind;  // "custom", "unique", "named", "broadcast"
    std::string name;
    Params params;
  };
  void SendCustomAnalitic(const std::string& e, const Params& p) override { events.push_back({"custom", e, p}); }
  void SendUniqueAnalitic(const std::string& e) override { events.push_back({"unique", e, {}}); }
  void SendNamedAnalitic(const std::string& e, const Params& p) override { events.push_back({"named", e, p}); }
  void BroadCastAnalytic(const std::string& e, const Params& p) override { events.push_back({"broadcast", e, p}); }
  void SetCurrentVideoSource(CurrentVideoSource s) override { source = s; }

  // The events of one kind and name.
  std::vector<Event> Named(const std::string& kind, const std::string& name) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.kind == kind && e.name == name) out.push_back(e);
    return out;
  }
  int Count(const std::string& kind, const std::string& name) const { return static_cast<int>(Named(kind, name).size()); }
  // The last event of that name, of any kind; null when none was sent.
  const Event* Last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  std::vector<Event> events;
  CurrentVideoSource source = CurrentVideoSource::Default;
};

class RecordingSocial : public engine::Component, public ILanternEngineSocial {};

// The flow's process-wide counters and constants as a fresh process has them.
inline void ResetFlowCounters() {
  using C = ConfigPrefsController;
  C::adsVideoCounter = C::adsVideoDamageCounter = C::adsVideoDamageCounterSeen = C::adsInterstitialCounter = 0;
  C::rateProbability = 0.25f;
  C::pandemoniumActivated = false;
  MainController::expectingFinishGame = false;
  UpgradesController::isExtraDamageActive = false;
  VictoriesUI::IsRequiredIdleScreen = false;  // a test that fills the victory track leaves the buttons still
}

class FlowTest : public TestWorld {
 protected:
  FlowTest() {
    PlayerPrefsController::ResetToProcessStart();
    EnemyPrefsController::ResetToProcessStart();
    // As the boot records it: no what's-new window over the scene, whichever test registered it.
    PlayerPrefsController::savedVersion = PlayerPrefsController::GetCurrentVersion();
    CohortData::ClearCache();
    CohortTemplate::ClearCache();
    ResetFlowCounters();
    MainController::worldScreen = WorldScreen::Upgrade;
    UISelectLanguage::ChangedLanguage = false;
    RegisterGameScenes(world);
    for (const char* path : {"Canvas/CanvasMoneyForVideo", "Canvas/CanvasMoneyForRate", "Canvas/CanvasDamageForVideo"})
      engine::Resources::RegisterFactory(path, [path](engine::GameObject* parent) {
        return engine::GameObject::Create(std::string(path).substr(7), parent);
      });

    services_ = engine::GameObject::Create("Services");
    services_->SetDontDestroyOnLoad(true);
    engineFacade = services_->AddComponent<RecordingEngine>();
    analytics = services_->AddComponent<RecordingGameAnalytics>();
    LanternInjector::the().SetObject<ILanternEngine>(engineFacade);
    LanternInjector::the().SetObject<IAnalytics>(analytics);
    LanternInjector::the().SetObject<IGameAnalytics>(analytics);
    LanternEventHandler::onEnemyKill.AddCallback([this] { ++kills; });
    LanternEventHandler::onWaveWon.AddCallback([this] { ++wavesWon; });
    MarkTutorialDone();
  }
  ~FlowTest() override {
    LanternInjector::the().RemoveObject<ILanternEngine>();
    LanternInjector::the().RemoveObject<IAnalytics>();
    LanternInjector::the().RemoveObject<IGameAnalytics>();
    LanternInjector::the().RemoveObject<ILanternEngineSocial>();
    LanternEventHandler::onEnemyKill.RemoveAllCallbacks();
    LanternEventHandler::onWaveWon.RemoveAllCallbacks();
    LanternEventHandler::onConquerCity.RemoveAllCallbacks();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
    ResetFlowCounters();
    MainController::worldScreen = WorldScreen::Upgrade;
  }

  // A saved game past the tutorial (a store without money is a new campaign).
  static void MarkTutorialDone() {
    if (!engine::Prefs::HasKey(keys::kPlayerMoney)) engine::Prefs::SetFloat(keys::kPlayerMoney, 0.0f);
    // A save of this version: older ones, without a version, are converted at load.
    if (!engine::Prefs::HasKey(keys::kMajorVersion)) engine::Prefs::SetInt(keys::kMajorVersion, 1);
    for (int i = 0; i < 28; ++i) engine::Prefs::SetInt(IndexedKey(keys::kTutorialStepPrefix, i), 1);
  }

  // Loads "MainScene" and runs its start-up.
  MainController* LoadMainScene() {
    EXPECT_TRUE(world.scenes().LoadScene("MainScene"));
    Step();
    Step();
    main_ = LanternInjector::the().InjectInstance<MainController>();
    return main_.get();
  }
  MainController* main() const { return main_.get(); }
  UpgradesController* field() const { return main_->upgradesController(); }
  WaveController* waves() const { return main_->waveController(); }

  void AddSocial() {
    auto* social = services_->AddComponent<RecordingSocial>();
    LanternInjector::the().SetObject<ILanternEngineSocial>(social);
  }

  // Strikes down every enemy soldier on the field.
  void KillAllEnemies() {
    if (!main()) return;  // the outcome loaded the map
    for (auto& ref : field()->cohortsEnemyArray)
      if (Cohort* c = ref.get())
        for (auto& s : c->soldiersArray)
          if (CohortSoldier* soldier = s.get()) soldier->Hitted(1e9f, false, nullptr);
  }
  // Runs until the spawn schedule is spent, striking down each enemy as it enters so that
  // nothing reaches the gate.
  void RunScheduleOut() {
    // It stops at the outcome: the outcome's own path may load another scene.
    for (int i = 0; i < 30 * 600 && main() && main()->detectedOutcome() == BattleOutcome::None &&
                    (waves()->isWavePlaying() || waves()->waveTimeActual() > 0);
         ++i) {
      KillAllEnemies();
      Step();
    }
    KillAllEnemies();
  }
  void BreakGate() {
    if (GateController* g = field()->gateController()) g->Hitted(main()->gateLifeActual + 1);
    else main()->gateLifeActual = 0;
  }
  int StoredInt(std::string_view key, int def = 0) const { return engine::Prefs::GetInt(key, def); }

  engine::Ref<engine::GameObject> services_;
  RecordingEngine* engineFacade = nullptr;
  RecordingGameAnalytics* analytics = nullptr;
  engine::Ref<MainController> main_;
  int kills = 0;
  int wavesWon = 0;
};

}  // namespace castra::test
