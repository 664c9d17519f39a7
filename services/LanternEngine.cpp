/*
 * Drives the boot as a chain that can pause between steps. Awake registers the components, Start
 * checks consent, TryGameServicesConnection waits for the cloud load if game services are on, and
 * InitializeComponents starts the rest and makes the first LoadingPass; Update then repeats that
 * pass until the first scene is let in. The wait counts the entries of engineComponents, so a
 * service holds the loading back only once it went through Append. componentsStarted_ and
 * loadingEnded_ make the last two stages run once.
 */
#include "services/LanternEngine.h"

#include <cstdio>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternEngineConfiguration.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "services/ILanternEngineLocalNotifications.h"
#include "services/LanternEngineAdsConfiguration.h"
#include "services/LanternEngineAnalitics.h"
#include "services/LanternEngineGameServices.h"
#include "services/LanternEngineGeoLocation.h"
#include "services/LanternEngineIAPService.h"
#include "services/LanternEnginePrivacy.h"
#include "services/LanternEngineRemoteConfigRetriever.h"
#include "services/LanternEngineSocial.h"
#include "services/MediationController.h"

namespace castra {

void LanternEngine::Awake() {
  LanternInjector& inj = LanternInjector::the();
  if (inj.HasInstance<LanternEngine>() && inj.InjectInstance<LanternEngine>() != this) {
    // A second engine (a start-up scene loaded again): the first one stays in charge.
    duplicate_ = true;
    initializing = false;
    engine::Log::Info("LANTERNENGINE - a second engine destroys itself");
    world().Destroy(gameObject());
    // Leaving before the registration keeps the injector pointing at the first engine and its
    // components; duplicate_ then turns this one's later callbacks into no-ops.
    return;
  }
  gameObject()->SetDontDestroyOnLoad(true);
  inj.SetObject<LanternEngine>(this);
  // Must come before the next line, which reads the configuration reference filled here.
  RegisterComponents();
  enableDebug = lanternEngineConfiguration ? lanternEngineConfiguration->enableDebug : false;
  engineComponents.clear();
  if (hooks.restorePlayTime) hooks.restorePlayTime();
}

// Service components are looked up on the engine's own object, the main configuration on the
// general object and the other configurations on the android one. Later code tests each reference
// it uses, so a missing component skips its step instead of stopping the boot.
void LanternEngine::RegisterComponents() {
  using I = LanternInjector;
  engine::GameObject* self = gameObject();
  engine::GameObject* general = lanternEngineConfigGeneral.get();
  engine::GameObject* android = lanternEngineConfigAndroid.get();
  mediationController = I::GetAndSetObjectComponent<MediationController>(self);
  lanternEngineLocalNotifications = I::GetAndSetObjectComponent<ILanternEngineLocalNotifications>(self);
  lanternEngineAnalitics = I::GetAndSetObjectComponent<LanternEngineAnalitics>(self);
  lanternEngineSocial = I::GetAndSetObjectComponent<LanternEngineSocial>(self);
  lanternEngineGeoLocation = I::GetAndSetObjectComponent<LanternEngineGeoLocation>(self);
  lanternEngineTimeRetriever = I::GetAndSetObjectComponent<ILanternEngineTimeRetriever>(self);
  lanternEngineIAP = I::GetAndSetObjectComponent<LanternEngineIAPService>(self);
  lanternEnginePrivacy = I::GetAndSetObjectComponent<LanternEnginePrivacy>(self);
  lanternEngineRemoteConfigRetriever = I::GetAndSetObjectComponent<LanternEngineRemoteConfigRetriever>(self);
  lanternTimeManager = I::GetAndSetObjectComponent<LanternTimeManager>(self);
  lanternEngineConfiguration = I::GetAndSetObjectComponent<LanternEngineConfiguration>(general);
  lanternEngineGameServicesConfiguration = I::GetAndSetObjectComponent<LanternEngineGameServicesConfiguration>(android);
  lanternEngineGameServices = I::GetAndSetObjectComponent<LanternEngineGameServices>(self);
  mediationConfiguration = I::GetAndSetObjectComponent<MediationConfiguration>(android);
  lanternEngineAdsConfiguration = I::GetAndSetObjectComponent<LanternEngineAdsConfiguration>(android);
  lanternEngineIAPConfiguration = I::GetAndSetObjectComponent<LanternEngineIAPConfiguration>(android);
  lanternEngineShareConfiguration = I::GetAndSetObjectComponent<LanternEngineShareConfiguration>(android);
  // Analytics is also what the framework's event hub sends through.
  if (LanternEngineAnalitics* a = lanternEngineAnalitics.get()) LanternInjector::the().SetObject<IAnalytics>(a);
  // Registered under the interface as well, so code that knows only ILanternEngineSocial finds it;
  // OnDestroy takes this entry out again.
  if (LanternEngineSocial* s = lanternEngineSocial.get()) LanternInjector::the().SetObject<ILanternEngineSocial>(s);
}

void LanternEngine::Start() {
  if (duplicate_) return;
  _buildVersion = engine::Device::Info().apiLevel;
  engine::Log::Info("===> _buildVersion: " + std::to_string(_buildVersion));
  LanternEnginePrivacy* privacy = lanternEnginePrivacy.get();
  if (privacy) {
    privacy->Initialize(this);
    Append(privacy);
  }
  if (hooks.recordVersion) hooks.recordVersion();
  const LanternEngineConfiguration* config = lanternEngineConfiguration.get();
  if (config && config->enableBackendAnalytics && lanternEngineAnalitics) {
    lanternEngineAnalitics->Initialize(this, config->debugBackendAnalytics);
    Append(lanternEngineAnalitics.get());
  }
  // Without a consent component there is nobody to ask: the start-up goes on.
  if (!privacy || privacy->CheckAcceptance()) TryGameServicesConnection(true);
  engine::Tween::SetMaxTweens(engine::Tween::kDefaultCapacity);
}

// With game services missing or off, this goes straight on to InitializeComponents. Otherwise the
// first try starts the service and a repeated try only signs in again; in both cases the boot
// continues when cloudLoadCompleted fires.
void LanternEngine::TryGameServicesConnection(bool firstTry) {
  if (duplicate_) return;
  LanternEngineGameServices* services = lanternEngineGameServices.get();
  const LanternEngineGameServicesConfiguration* config = lanternEngineGameServicesConfiguration.get();
  if (componentsStarted_) {
    // After the start-up a sign-in is only retried: nothing starts twice.
    if (services && config && config->enableGameServices) services->AuthenticateUser(config->gameServicesSilentLogIn);
    return;
  }
  // Subscribed before the service starts, so a load that completes inside Initialize still reaches
  // the handler.
  if (services) services->cloudLoadCompleted.AddSingleCallback(this, &LanternEngine::HandleGameServicesCloudLoad);
  // A second try finds cloudLoadingObject already set and makes no other. If game services turn
  // out to be off, InitializeComponents destroys the object again straight away.
  if (lanternEngineConfiguration && lanternEngineConfiguration->objectLoading && !cloudLoadingObject &&
      engine::Resources::HasFactory("CloudLoadingObject"))
    cloudLoadingObject = engine::Resources::Instantiate("CloudLoadingObject", lanternEngineConfiguration->objectLoading.get());
  if (!services || !config || !config->enableGameServices) {
    InitializeComponents();
    return;
  }
  if (!firstTry) {
    services->AuthenticateUser(config->gameServicesSilentLogIn);
    return;
  }
  if (services->status() != ComponentStatus::OFF) return;  // already signing in: the load's end continues
  // In the wait list first: a platform that answers at once runs the rest from inside.
  Append(services);
  services->Initialize(this, config);
}

void LanternEngine::HandleGameServicesCloudLoad() {
  DestroyCloudLoadingObject();
  InitializeComponents();
}

void LanternEngine::DestroyCloudLoadingObject() {
  if (engine::GameObject* o = cloudLoadingObject.get()) world().Destroy(o);
  cloudLoadingObject = nullptr;
}

// Starts the remaining services in a fixed order, appending each to the wait list after its start
// call, then announces the start and begins the scene load.
void LanternEngine::InitializeComponents() {
  if (componentsStarted_) return;
  // Set before any service starts, so a callback that leads back here from inside one of the calls
  // below returns at once.
  componentsStarted_ = true;
  // With the callbacks gone, a later cloud load, say after a retried sign-in, no longer reaches
  // the boot.
  if (LanternEngineGameServices* s = lanternEngineGameServices.get()) s->cloudLoadCompleted.RemoveAllCallbacks();
  DestroyCloudLoadingObject();
  const LanternEngineConfiguration* config = lanternEngineConfiguration.get();
  // A default-constructed configuration stands in for a missing one, so config is not null below.
  LanternEngineConfiguration defaults;
  if (!config) config = &defaults;

  if (LanternEngineSocial* social = lanternEngineSocial.get()) {
    // The engine sets the status of social itself, around the call; the services further down get
    // no status from here.
    social->SetStatus(ComponentStatus::INITIALIZING);
    social->Initialize(this, *config, lanternEngineShareConfiguration.get());
    social->SetStatus(ComponentStatus::INITIALIZED);
    Append(social);
  }
  if (config->enableGeoLocation && lanternEngineGeoLocation) {
    lanternEngineGeoLocation->Initialize(this, config->debugGeoLocation);
    Append(lanternEngineGeoLocation.get());
  }
  if (config->enableLocalNotifications && lanternEngineLocalNotifications) {
    lanternEngineLocalNotifications->Initialize(this, config->debugLocalNotifications);
    Append(lanternEngineLocalNotifications.get());
  }
  if (lanternEngineIAP && lanternEngineIAPConfiguration && lanternEngineIAPConfiguration->enableIAP) {
    lanternEngineIAP->Initialize(this, *lanternEngineIAPConfiguration);
    Append(lanternEngineIAP.get());
  }
  if (config->enableRemoteConfig && lanternEngineRemoteConfigRetriever) {
    std::function<void(bool)> done;
    // With remoteServicesDependency set, server time starts from this callback, once the remote
    // configuration has answered. The direct start below tests the opposite condition, so the two
    // paths exclude each other.
    if (config->remoteServicesDependency) done = [this](bool ok) { HandleRemoteConfigCompleted(ok); };
    lanternEngineRemoteConfigRetriever->Initialize(this, config->debugRemoteConfig, std::move(done));
    Append(lanternEngineRemoteConfigRetriever.get());
  }
  if (config->enableTimeRetriever && !config->remoteServicesDependency && lanternEngineTimeRetriever) {
    // The last argument is the remote configuration's result on the other path; here there is no
    // result to wait for, so true is passed.
    lanternEngineTimeRetriever->Initialize(this, *config, config->debugTimeRetriever, true);
    Append(lanternEngineTimeRetriever.get());
  }
  if (MediationController* mediation = mediationController.get()) {
    mediation->TryInit(mediationConfiguration.get());
    Append(mediation);
  }
  // Sampled right after the services were started: server time that is still being fetched, or
  // still waiting for the remote configuration, is reported as False.
  const bool timeReady =
      lanternEngineTimeRetriever && lanternEngineTimeRetriever->status() == ComponentStatus::INITIALIZED;
  const bool connected = engine::Device::Info().connectivity != engine::Connectivity::NotReachable;
  if (IAnalytics* analytics = LanternInjector::the().InjectInstance<IAnalytics>())
    analytics->SendCustomAnalitic("gameStarted", {{"timeRetrieverStatus", timeReady ? "True" : "False"},
                                                  {"deviceConnectionStatus", connected ? "True" : "False"}});
  ++gameStartedSent_;
  onInitComplete.Dispatch();
  // This first pass only starts the scene load; counting the services begins with the next Update.
  LoadingPass();
}

void LanternEngine::HandleRemoteConfigCompleted(bool success) {
  // Remote configuration hands its answer to the game thread first, so this runs there.
  const LanternEngineConfiguration* config = lanternEngineConfiguration.get();
  if (!config || !config->enableTimeRetriever || !lanternEngineTimeRetriever) return;
  // Reached after a failed fetch too: the result is passed on and does not decide whether server
  // time starts.
  lanternEngineTimeRetriever->Initialize(this, *config, config->debugTimeRetriever, success);
  // Server time holds the loading back only from here on; if the loading has already ended,
  // nothing waits for it.
  Append(lanternEngineTimeRetriever.get());
}

// Null is ignored, and a component already listed keeps its place. The index also picks the
// component's debug dot, so entries must not be reordered.
void LanternEngine::Append(AbstractLanternEngineComponent* c) {
  if (!c) return;
  for (auto& r : engineComponents)
    if (r.get() == c) return;  // server time started late is still one entry
  engineComponents.push_back(c);
}

// One step of the wait. The first call starts the scene load, later calls count the finished
// services, and the last one lets the scene in. The end test stands before the count and so uses
// the previous pass's result: services that are all done in pass 5 release the scene in pass 6 at
// the earliest.
void LanternEngine::LoadingPass() {
  if (loadingEnded_) return;
  const LanternEngineConfiguration* config = lanternEngineConfiguration.get();
  const float timeMin = config ? config->timeMin : 1.0f;
  const float timeOut = config ? config->timeOut : 10.0f;
  if (!loading_) {
    const std::string scene = config ? config->nameFirstGameScreen : std::string();
    loading_ = world().scenes().LoadSceneAsync(scene);
    if (!loading_) {
      engine::Log::Error("LANTERNENGINE - the first game scene '" + scene + "' cannot be loaded");
      // An idle operation takes the place of the failed load. It keeps loading_ set, so the load
      // is not tried again every frame.
      loading_ = std::make_shared<engine::AsyncOperation>();
    }
    // Holds the loaded scene back; the final pass sets this to true once the services are done.
    loading_->allowSceneActivation = false;
    componentsLoaded_ = false;
    timeLoading_ = 0;
    return;
  }
  const bool ready = loading_->progress >= 0.9f;
  // Three conditions must meet. With a timeMin of 1, services finished after 0.4 s still wait
  // until the timer reaches 1 s.
  if (ready && componentsLoaded_ && timeLoading_ >= timeMin) {
    loadingEnded_ = true;
    initializing = false;
    // Counted for the log line only; a timed-out service does not stop the start-up.
    size_t timedOut = 0;
    for (auto& r : engineComponents)
      if (r && r->status() == ComponentStatus::TIME_OUT) ++timedOut;
    char line[160];
    std::snprintf(line, sizeof line, "LANTERNENGINE - start-up done after %.2f s: %zu services, %zu timed out",
                  static_cast<double>(timeLoading_), engineComponents.size(), timedOut);
    engine::Log::Info(line);
    // Initialised before activation is allowed, so the new scene's own code cannot run ahead of
    // it.
    if (LanternTimeManager* m = lanternTimeManager.get()) m->Initialize(this, false);
    loading_->allowSceneActivation = true;
    return;
  }
  // Unscaled time keeps the wait and its time-outs running even if the game time is slowed or
  // stopped.
  timeLoading_ += engine::Time::unscaledDeltaTime();
  size_t counted = 0, loaded = 0;
  for (size_t i = 0; i < engineComponents.size(); ++i) {
    AbstractLanternEngineComponent* c = engineComponents[i].get();
    // An entry whose reference has become null is left out of both counts, so it cannot block the
    // loading.
    if (!c) continue;
    ColourDot(i, c->status());
    ++counted;
    // Time-outs are checked only once the scene is ready, but the timer runs from the start of the
    // load. A scene ready after 12 s with a limit of 10 passes 12 to the check straight away.
    if (c->GetComponentDoneLoading())
      ++loaded;
    else if (ready)
      c->CheckStatusTimedout(timeLoading_, timeOut);
  }
  // With no live entries 0 equals 0, so an empty list does not hold the loading back.
  componentsLoaded_ = counted == loaded;
}

// Shows the status of wait-list entry i as a coloured dot, and does nothing without a debug
// container. Dots are made on demand up to index i, so an entry that was skipped still gets its
// dot and the indexes stay aligned.
void LanternEngine::ColourDot(size_t i, ComponentStatus s) {
  const LanternEngineConfiguration* config = lanternEngineConfiguration.get();
  engine::GameObject* container = config ? config->debugContainer.get() : nullptr;
  if (!container) return;
  while (debugDots.size() <= i) {
    engine::GameObject* dot = config->debugDotTemplate.empty() ? nullptr
                              : engine::Resources::Instantiate(config->debugDotTemplate, container);
    // Covers both an empty template name and a template that could not be instantiated.
    if (!dot) dot = engine::CreateObject("DebugDot", container);
    auto* image = dot->GetComponent<engine::ui::Image>();
    if (!image) image = dot->AddComponent<engine::ui::Image>();
    // The offset uses the list size before the new dot is added: dot 0 sits at x 0, dot 3 at x 6.
    if (auto* rect = dot->GetComponent<engine::ui::RectTransform>())
      rect->SetAnchoredPosition({2.0f * static_cast<float>(debugDots.size()), 0});
    image->color = engine::Color{0, 0, 0, 1};
    debugDots.push_back(image);
  }
  engine::ui::Image* image = debugDots[i].get();
  if (!image) return;
  // Grey means still starting, green started, red failed and blue timed out; OFF is fully
  // transparent.
  switch (s) {
    case ComponentStatus::OFF: image->color = {0, 0, 0, 0}; break;
    case ComponentStatus::INITIALIZING: image->color = {0.02f, 0.02f, 0.02f, 1}; break;
    case ComponentStatus::INITIALIZED: image->color = {0, 0.02f, 0, 1}; break;
    case ComponentStatus::ERROR: image->color = {0.02f, 0, 0, 1}; break;
    case ComponentStatus::TIME_OUT: image->color = {0, 0, 0.02f, 1}; break;
  }
}

void LanternEngine::Update() {
  if (duplicate_) return;
  if (componentsStarted_ && !loadingEnded_) LoadingPass();
  // Tested after the pass, so the frame that ends the loading already runs the frame step, and no
  // earlier one does.
  if (initializing) return;
  if (hooks.frameStep) hooks.frameStep(engine::Time::unscaledDeltaTime());
}

void LanternEngine::AddPlayTime(float timeInSeconds) {
  if (hooks.addPlayTime) hooks.addPlayTime(timeInSeconds);
}

void LanternEngine::OnDestroy() {
  // A duplicate registered nothing, so it has nothing to take out.
  if (duplicate_) return;
  if (LanternInjector::the().InjectInstance<LanternEngine>() == this) LanternInjector::the().RemoveObject<LanternEngine>();
  if (LanternEngineSocial* s = lanternEngineSocial.get(); s && LanternInjector::the().InjectInstance<ILanternEngineSocial>() == s)
    LanternInjector::the().RemoveObject<ILanternEngineSocial>();
}

void LanternEngine::PostDebugInfo(const std::string&) {}
void LanternEngine::PostDebugError(const std::string&) {}

}  // namespace castra
