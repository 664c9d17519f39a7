#pragma once
// The banner of ad mediation: a new view is requested at every show; the reload timer never
// touches it. The SDK's events are handed to the game thread.
#include <memory>
#include <string>

#include "services/IAdsSdk.h"

namespace castra {

class MediationBanner {
 public:
  MediationBanner(std::string adUnitId, std::shared_ptr<IAdsSdk> sdk, MainThreadPoster post);

  void Request();
  // True even before the new banner has loaded.
  bool Show(AdPosition position);
  void Hide();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& error);
  void HandleAdOpened();
  void HandleAdClosed();

  std::shared_ptr<IAdsSdkAd> bannerView;
  const std::string adUnitId;

 private:
  std::shared_ptr<IAdsSdk> sdk_;
  MainThreadPoster post_;
};

}  // namespace castra
