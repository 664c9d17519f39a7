#include "services/MediationController.h"

#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternInjector.h"

namespace castra {

void MediationController::TryInit(const MediationConfiguration* configuration) {
  if (configuration) {
    config_.enableMediation = configuration->enableMediation;
    config_.enableVideoReward = configuration->enableVideoReward;
    config_.enableInterstitial = configuration->enableInterstitial;
    config_.enableBanner = configuration->enableBanner;
  }
  enabled_ = configuration && configuration->enableMediation;
  if (!enabled_) return;
  auto* time = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
  if (!time) return;  // no server time: never starts
  if (time->status() == ComponentStatus::INITIALIZED)
    HandleTime();
  else
    time->onTimeRetrieved.AddSingleCallback(this, &MediationController::HandleTime);
}

void MediationController::HandleTime() {
  TryLogDebugInfo("[MediationController] Initializing...");
  SetStatus(ComponentStatus::INITIALIZING);
  TryLogDebugInfo("[MediationController] INITIALIZED");
  SetStatus(ComponentStatus::INITIALIZED);
}

bool MediationController::ShowVideoReward() {
  if (!IsVideoRewardLoaded() || IsVideoRewardPlaying()) return false;
  videoLoaded = false;
  videoState = VideoState::PLAYING;
  return true;
}

bool MediationController::ShowInterstitial() {
  if (status() != ComponentStatus::INITIALIZED || !interstitialLoaded) return false;
  interstitialLoaded = false;
  return true;
}

bool MediationController::ShowBanner() {
  if (status() != ComponentStatus::INITIALIZED) return false;
  bannerShown = true;
  return true;
}

}  // namespace castra
