/*
 * Creates the three ad objects, starts the ads SDK and keeps ads in stock. TryInit makes the
 * objects and waits for the server time; its signal leads to Initialize, and the SDK's result
 * comes back through the poster to HandleInit. Only then does Update begin to ask for ads. The
 * Show methods pass straight to the ad objects without checking the enable flags.
 */
#include "services/MediationController.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternInjector.h"
#include "services/SimulatedAdsSdk.h"

namespace castra {

using engine::Log;

void MediationController::TryInit(MediationConfiguration* configuration) {
  if (!configuration || !configuration->IsMediationEnabled()) return;
  // Once: an ad on screen still reports to the objects made here.
  if (videoReward) return;
  mediationConfiguration = configuration;
  // The SDK must be in place before the ad objects are built, since each one receives its own
  // shared pointer to it.
  if (!sdk) sdk = std::make_shared<SimulatedAdsSdk>();
  MainThreadPoster post = MakeMainThreadPoster(this);
  videoReward = std::make_unique<MediationVideoReward>(configuration->VideoRewardId(), sdk, post);
  interstitial = std::make_unique<MediationInterstitial>(configuration->InterstitialId(), sdk, post);
  banner = std::make_unique<MediationBanner>(configuration->BannerId(), sdk, post);
  lanternEngineTimeRetriever = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
  ILanternEngineTimeRetriever* time = lanternEngineTimeRetriever.get();
  if (!time) return;  // no server time: the SDK never starts
  // A time that is already known may have been signalled before this point, so waiting for the
  // signal could wait forever.
  if (time->status() == ComponentStatus::INITIALIZED)
    Initialize();
  else
    time->onTimeRetrieved.AddCallback(this, &MediationController::Initialize);
}

void MediationController::Initialize() {
  // Removed first, so a later time signal does not come back here; sdkStarted_ covers direct
  // calls.
  if (ILanternEngineTimeRetriever* time = lanternEngineTimeRetriever.get())
    time->onTimeRetrieved.RemoveCallback(this, &MediationController::Initialize, true);
  // The SDK starts once, also when the boot already timed this out.
  if (sdkStarted_ || !sdk) return;
  sdkStarted_ = true;
  SetStatus(ComponentStatus::INITIALIZING);
  sdk->SetRequestConfiguration();
  Log::Info("[MediationController] Initializing...");
  MainThreadPoster post = MakeMainThreadPoster(this);
  sdk->Initialize([post, this](const std::vector<IAdsSdk::AdapterStatus>& adapters) {
    post([this, adapters] { HandleInit(adapters); });  // the SDK's executor: the next frame
  });
}

void MediationController::HandleInit(const std::vector<IAdsSdk::AdapterStatus>& adapters) {
  // A second result from the SDK is ignored, since it would set the status and the timer again.
  if (initHandled_) return;
  initHandled_ = true;
  Log::Info("MEDIATION: ADAPTERS " + std::to_string(adapters.size()));
  for (const IAdsSdk::AdapterStatus& a : adapters) {
    Log::Info("[MEDIATIONCONTROLLER] Adapter:" + a.name);
    if (a.initializationState == 0)
      Log::Info("[MediationController] Adapter: " + a.name + " not ready.");
    else if (a.initializationState == 1)
      Log::Info("[MediationController] Adapter: " + a.name + " is initialized.");
  }
  Log::Info("[MediationController] INITIALIZED");
  // Set whatever the adapters report: one that is not ready is only logged.
  SetStatus(ComponentStatus::INITIALIZED);
  // A full timer makes the first request come at once instead of after a minute: the next update
  // with a step of 0.02 s gives 60.02, which is over 60. With a scaled step of 0 it waits.
  requestTimer = REQUEST_TIME;
}

void MediationController::Update() {
  if (status() != ComponentStatus::INITIALIZED) return;
  requestTimer += engine::Time::deltaTime();
  if (requestTimer > REQUEST_TIME) {
    Request();
    requestTimer = 0;
  }
}

void MediationController::Request() {
  // An ad that is still loading counts as not loaded too, so it is replaced by a new request.
  if (videoReward && !videoReward->IsLoaded()) videoReward->Request();
  if (interstitial && !interstitial->IsLoaded()) interstitial->Request();
}

bool MediationController::IsVideoRewardEnabled() const {
  // With no configuration the answer is false; otherwise both the general flag and the format's
  // own must be on.
  const MediationConfiguration* c = mediationConfiguration.get();
  return c && c->IsMediationEnabled() && c->IsVideoRewardEnabled();
}

bool MediationController::IsInterstitialEnabled() const {
  const MediationConfiguration* c = mediationConfiguration.get();
  return c && c->IsMediationEnabled() && c->IsInterstitialEnabled();
}

bool MediationController::IsBannerEnabled() const {
  const MediationConfiguration* c = mediationConfiguration.get();
  return c && c->IsMediationEnabled() && c->IsBannerEnabled();
}

// Gives false until TryInit has created the object.
bool MediationController::ShowVideoReward() { return videoReward && videoReward->Show(); }

bool MediationController::ShowInterstitial() { return interstitial && interstitial->Show(); }

bool MediationController::ShowBanner() { return banner && banner->Show(AdPosition::Bottom); }

void MediationController::HideBanner() {
  if (banner) banner->Hide();
}

}  // namespace castra
