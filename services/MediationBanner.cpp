/*
 * Drives one banner ad through the ads SDK. Request replaces the current view with a new one and
 * starts loading it; Show does the same and then places and shows the view. The SDK's events come
 * back through the poster to the handlers, which log them, and a close also asks for a new banner.
 */
#include "services/MediationBanner.h"

#include "engine/Log.h"

namespace castra {

using engine::Log;

MediationBanner::MediationBanner(std::string id, std::shared_ptr<IAdsSdk> sdk, MainThreadPoster post)
    : adUnitId(std::move(id)), sdk_(std::move(sdk)), post_(std::move(post)) {}

void MediationBanner::Request() {
  if (bannerView) bannerView->Destroy();
  bannerView = sdk_ ? sdk_->CreateAd(AdFormat::Banner, adUnitId) : nullptr;
  if (!bannerView) return;
  bannerView->SetPosition(AdPosition::Bottom);
  // The listener is set before Load so that no event of the load is missed. The handlers capture
  // this object, which must outlive them.
  bannerView->SetListener(PostedListener(post_, {.loaded = [this] { HandleAdLoaded(); },
                                                 .failedToLoad = [this](const std::string& e) { HandleAdFailedToLoad(e); },
                                                 .opening = [this] { HandleAdOpened(); },
                                                 .closed = [this] { HandleAdClosed(); }}));
  bannerView->Load();
}

bool MediationBanner::Show(AdPosition position) {
  if (bannerView) bannerView->Hide();
  Request();
  if (bannerView) {
    bannerView->SetPosition(position);
    bannerView->Show();
  }
  return true;
}

void MediationBanner::Hide() {
  if (bannerView) bannerView->Hide();
}

void MediationBanner::HandleAdClosed() {
  Log::Info("HandleAdClosed event received");
  // The replacement is placed at the bottom and loaded, but Show is not called for it.
  Request();
}

void MediationBanner::HandleAdLoaded() { Log::Info("HandleAdLoaded event received"); }

void MediationBanner::HandleAdFailedToLoad(const std::string& error) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + error);
}

void MediationBanner::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }

}  // namespace castra
