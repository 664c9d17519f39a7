#pragma once
// The boot singleton: the one object that starts the framework's services. It sits on the
// engine object of "SplashScene" with every service component; at creation it registers
// itself and them, then starts them in a fixed order behind the player's privacy consent
// (game services with the cloud load first), loads the first game scene while holding its
// activation until every started service is done or timed out, and finally starts the
// persistent-timer manager and lets the scene in. It survives every later scene load and
// counts the play time each frame after that. A second engine destroys itself.
//
// The player state is above this layer: what the engine does to it (restore the play
// time, record the version, count frame time) goes through `hooks`, which the game sets.
// The facade the game calls (autosave, ads, game services) is the game's
// LanternEngineFacade, on the same object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneManager.h"
#include "framework/AbstractLanternEngineComponent.h"
#include "framework/LanternSignal.h"

namespace engine::ui {
class Image;
}

namespace castra {

class ILanternEngineLocalNotifications;
class ILanternEngineTimeRetriever;
class LanternEngineAdsConfiguration;
class LanternEngineAnalitics;
struct LanternEngineConfiguration;
class LanternEngineGameServices;
class LanternEngineGameServicesConfiguration;
class LanternEngineGeoLocation;
class LanternEngineIAPService;
class LanternEngineIAPConfiguration;
class LanternEnginePrivacy;
class LanternEngineRemoteConfigRetriever;
class LanternEngineShareConfiguration;
class LanternEngineSocial;
class LanternTimeManager;
class MediationConfiguration;
class MediationController;

class LanternEngine : public engine::Component {
 public:
  struct Hooks {
    std::function<void()> restorePlayTime;   // the stored "playTime" into the player state
    std::function<void()> recordVersion;     // savedVersion = the current version
    std::function<void(float)> frameStep;    // the autosave counter and the play time
    std::function<void(float)> addPlayTime;  // AddPlayTime
  };
  static inline Hooks hooks;
  static inline bool enableDebug = false;

  LanternEngine() = default;
  LanternEngine(engine::GameObject* general, engine::GameObject* android)
      : lanternEngineConfigGeneral(general), lanternEngineConfigAndroid(android) {}

  // Scene data: the two configuration objects.
  engine::Ref<engine::GameObject> lanternEngineConfigGeneral;
  engine::Ref<engine::GameObject> lanternEngineConfigAndroid;

  // Filled at creation from this object and the configuration objects.
  engine::Ref<LanternEngineConfiguration> lanternEngineConfiguration;
  engine::Ref<LanternEngineGameServicesConfiguration> lanternEngineGameServicesConfiguration;
  engine::Ref<LanternEngineGameServices> lanternEngineGameServices;
  engine::Ref<LanternEngineAdsConfiguration> lanternEngineAdsConfiguration;  // registered only
  engine::Ref<LanternEngineIAPConfiguration> lanternEngineIAPConfiguration;
  engine::Ref<LanternEngineShareConfiguration> lanternEngineShareConfiguration;
  engine::Ref<MediationController> mediationController;
  engine::Ref<MediationConfiguration> mediationConfiguration;
  engine::Ref<LanternEngineAnalitics> lanternEngineAnalitics;
  engine::Ref<LanternEngineIAPService> lanternEngineIAP;
  engine::Ref<ILanternEngineLocalNotifications> lanternEngineLocalNotifications;
  engine::Ref<LanternEngineSocial> lanternEngineSocial;
  engine::Ref<ILanternEngineTimeRetriever> lanternEngineTimeRetriever;
  engine::Ref<LanternEngineGeoLocation> lanternEngineGeoLocation;
  engine::Ref<LanternEnginePrivacy> lanternEnginePrivacy;
  engine::Ref<LanternEngineRemoteConfigRetriever> lanternEngineRemoteConfigRetriever;
  engine::Ref<LanternTimeManager> lanternTimeManager;

  // The wait list: every component started so far, in order of start.
  std::vector<engine::Ref<AbstractLanternEngineComponent>> engineComponents;
  engine::Ref<engine::GameObject> cloudLoadingObject;
  LanternSignal onInitComplete;
  std::vector<engine::Ref<engine::ui::Image>> debugDots;
  // True from creation until the first game scene may become active.
  bool initializing = true;
  int buildVersion() const { return _buildVersion; }

  // Continues the start-up once consent is given: sign-in and the cloud load, then the
  // remaining services. After the start-up a call only retries the sign-in.
  void TryGameServicesConnection(bool firstTry);
  void AddPlayTime(float timeInSeconds);
  // The remote configuration's completion: starts server time when it waits for it.
  void HandleRemoteConfigCompleted(bool success);

  // The framework's debug sinks; they print nothing.
  static void PostDebugInfo(const std::string& textToPost);
  static void PostDebugError(const std::string& textToPost);

  // For tests: the start-up steps that ran (times "gameStarted" went out, loads started).
  int gameStartedSent() const { return gameStartedSent_; }
  bool loadingStarted() const { return loading_ != nullptr; }
  bool duplicate() const { return duplicate_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RegisterComponents();
  void HandleGameServicesCloudLoad();
  void InitializeComponents();
  void Append(AbstractLanternEngineComponent* c);
  void LoadingPass();
  void ColourDot(size_t i, ComponentStatus s);
  void DestroyCloudLoadingObject();

  int _buildVersion = 0;
  bool duplicate_ = false;
  bool componentsStarted_ = false;  // InitializeComponents ran: the start-up is under way
  int gameStartedSent_ = 0;
  std::shared_ptr<engine::AsyncOperation> loading_;
  bool loadingEnded_ = false;
  bool componentsLoaded_ = false;
  float timeLoading_ = 0;
};

}  // namespace castra
