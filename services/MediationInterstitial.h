#pragma once
// The interstitial of ad mediation: one kept loaded, shown on request. A show pays the
// player's ad-model credit at once; the SDK's events are handed to the game thread.
#include <memory>
#include <string>

#include "services/IAdsSdk.h"

namespace castra {

class MediationInterstitial {
 public:
  MediationInterstitial(std::string adUnitId, std::shared_ptr<IAdsSdk> sdk, MainThreadPoster post);

  void Request();
  bool Show();
  bool IsLoaded() const { return interstitial && interstitial->IsLoaded(); }

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();

  const std::string adUnitId;
  std::shared_ptr<IAdsSdkAd> interstitial;

 private:
  std::shared_ptr<IAdsSdk> sdk_;
  MainThreadPoster post_;
};

}  // namespace castra
