/*
 * Keeps one interstitial ad ready and shows it on request. Request creates and loads an ad, Show
 * displays it if it has loaded, and the close event requests the next one. The SDK's events reach
 * the handlers through the poster.
 */
#include "services/MediationInterstitial.h"

#include "engine/Log.h"
#include "services/AdHooks.h"
#include "services/LanternEngineAds.h"

namespace castra {

using engine::Log;

MediationInterstitial::MediationInterstitial(std::string id, std::shared_ptr<IAdsSdk> sdk, MainThreadPoster post)
    : adUnitId(std::move(id)), sdk_(std::move(sdk)), post_(std::move(post)) {}

void MediationInterstitial::Request() {
  // The old ad is destroyed before its replacement is created, so at most one is held.
  if (interstitial) interstitial->Destroy();
  interstitial = sdk_ ? sdk_->CreateAd(AdFormat::Interstitial, adUnitId) : nullptr;
  if (!interstitial) return;
  interstitial->SetListener(PostedListener(
      post_, {.loaded = [this] { HandleInterstitialLoaded(); },
              .failedToLoad = [this](const std::string& e) { HandleInterstitialFailedToLoad(e); },
              .opening = [this] { HandleInterstitialOpened(); },
              .closed = [this] { HandleInterstitialClosed(); }}));
  interstitial->Load();
}

bool MediationInterstitial::Show() {
  if (!interstitial) return false;  // the reload timer asks for one
  if (!interstitial->IsLoaded()) {
    Log::Info("Interstitial is not ready yet");
    // The ad that is not ready is replaced by a fresh request, and this show is given up rather
    // than delayed.
    Request();
    return false;
  }
  interstitial->Show();
  // Runs right after the show call, without waiting for the opening or close event.
  AdHooks::AfterInterstitial(LanternEngineAds::iOSModelAdsAddInterstitial);
  return true;
}

void MediationInterstitial::HandleInterstitialClosed() {
  // Loads the next ad straight away instead of leaving it to the controller's timer.
  Request();
  Log::Info("HandleInterstitialClosed event received");
}

void MediationInterstitial::HandleInterstitialLoaded() { Log::Info("HandleInterstitialLoaded event received"); }

void MediationInterstitial::HandleInterstitialFailedToLoad(const std::string& error) {
  Log::Info("HandleInterstitialFailedToLoad event received with message: " + error);
}

void MediationInterstitial::HandleInterstitialOpened() { Log::Info("HandleInterstitialOpened event received"); }

}  // namespace castra
