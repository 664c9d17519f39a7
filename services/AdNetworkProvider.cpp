/*
 * Requests, shows and replaces a banner, an interstitial and a rewarded video through one ads SDK,
 * and mirrors the progress of the last two into LanternEngineAds. Initialize has to come before
 * the interstitial and video ids are given, since it makes the poster without which no ad is
 * created. SDK events reach the Handle methods through posted listeners. A reward is settled only
 * when the video closes: HandleVideoRewarded sets videoSeen, and HandleVideoClosed acts on it.
 */
#include "services/AdNetworkProvider.h"

#include "engine/Prefs.h"
#include "services/AdHooks.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineAds.h"

namespace castra {

void AdNetworkProvider::Initialize(LanternEngine* engine, LanternEngineAds* ads, bool debug) {
  lanternEngine = engine;
  ads_ = ads;
  debugEnabled = debug;
  if (ads) post_ = MakeMainThreadPoster(ads);
}

LanternEngineAds* AdNetworkProvider::Ads() const { return ads_.get(); }

void AdNetworkProvider::Debug(const std::string& line) const {
  if (LanternEngineAds* a = Ads()) a->TryLogDebugInfo(line);
}

// --- Banner ---

void AdNetworkProvider::RequestBanner(AdsBannerPosition position) {
  // The old banner is destroyed first, so that a change of position does not leave two on the
  // screen.
  DestroyBanner();
  if (!sdk_ || !post_) return;
  bannerAd = sdk_->CreateAd(AdFormat::Banner, bannerID);
  if (!bannerAd) return;
  bannerAd->SetPosition(position == AdsBannerPosition::Top ? AdPosition::Top : AdPosition::Bottom);
  bannerAd->SetListener(PostedListener(
      post_, {.loaded = [this] { Debug("ADS - banner loaded"); },
              .failedToLoad = [this](const std::string& e) { Debug("ADS - banner failed: " + e); }}));
  bannerAd->Load();
}

void AdNetworkProvider::ShowBanner(AdsBannerPosition position) {
  // A banner is reused only at the position it was last asked for: Top followed by Bottom destroys
  // the first and loads another.
  if (bannerAd && position == oldPositionBanner) {
    bannerAd->Show();
    showingBanner = true;
  } else {
    RequestBanner(position);
  }
  oldPositionBanner = position;
}

void AdNetworkProvider::HideBanner() {
  showingBanner = false;
  if (bannerAd) bannerAd->Hide();
}

void AdNetworkProvider::DestroyBanner() {
  if (bannerAd) bannerAd->Destroy();
  bannerAd = nullptr;
}

// --- Interstitial ---

void AdNetworkProvider::InitializeInterstitial(const std::string& id) {
  interstitialID = id;
  RequestInterstitial();
}

void AdNetworkProvider::RequestInterstitial() {
  if (!sdk_ || !post_) return;
  // The one just shown is only dropped: it still reports its close.
  interstitialAd = sdk_->CreateAd(AdFormat::Interstitial, interstitialID);
  if (!interstitialAd) return;
  interstitialAd->SetListener(PostedListener(
      post_, {.loaded = [this] { Debug("ADS - interstitial loaded"); },
              .failedToLoad = [this](const std::string& e) { Debug("ADS - interstitial failed: " + e); },
              .opening = [this] { HandleInterstitialOpened(); },
              .closed = [this] { HandleInterstitialClosed(); }}));
  interstitialAd->Load();
}

void AdNetworkProvider::ShowInterstitial() {
  if (!CheckReadyInterstitial()) return;
  // Set before Show, so that the IDLE written by the close event comes after it and is not
  // overwritten.
  if (LanternEngineAds* a = Ads()) a->interstitialStatus = LanternEngineAds::InterstitialStatus::PLAYING;
  interstitialAd->Show();
  // The next interstitial starts loading at once, and from here on interstitialAd refers to it and
  // no longer to the one being shown.
  RequestInterstitial();
}

void AdNetworkProvider::CheckRoutineInterstitial() {
  if (!CheckReadyInterstitial()) RequestInterstitial();
}

void AdNetworkProvider::DestroyInterstitial() {
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = nullptr;
}

void AdNetworkProvider::HandleInterstitialOpened() {
  // Cleared at opening, so a click noted before this ad is not counted when it closes.
  hasClickedAd = false;
  if (LanternEngineAds* a = Ads(); a && a->onAdOpened) a->onAdOpened();
}

void AdNetworkProvider::HandleInterstitialClosed() {
  LanternEngineAds* a = Ads();
  // The status is IDLE before onAdClosed runs, so the callback already finds the interstitial
  // finished.
  if (a) a->interstitialStatus = LanternEngineAds::InterstitialStatus::IDLE;
  if (hasClickedAd) {
    AddClick();
    hasClickedAd = false;
  }
  if (a && a->onAdClosed) a->onAdClosed();
}

// --- Rewarded video ---

void AdNetworkProvider::InitializeRewardedVideo(const std::string& id) {
  videoRewardUnitID = id;
  if (!sdk_ || !post_) return;
  // One video object serves for all showings: later preloads call Load on it again and keep this
  // listener, whereas each interstitial is a new object.
  videoRewardAd = sdk_->CreateAd(AdFormat::RewardedVideo, videoRewardUnitID);
  if (!videoRewardAd) return;
  videoRewardAd->SetListener(PostedListener(
      post_, {.loaded = [this] { Debug("ADS - video loaded"); },
              .failedToLoad = [this](const std::string& e) { Debug("ADS - video failed: " + e); },
              .opening = [this] { HandleVideoOpened(); },
              .failedToShow = [this](const std::string& m) { HandleVideoFailedToShow(m); },
              .earnedReward = [this](const std::string&, double) { HandleVideoRewarded(); },
              .closed = [this] { HandleVideoClosed(); }}));
  PreloadVideoReward();
}

void AdNetworkProvider::PreloadVideoReward() {
  if (videoRewardAd) videoRewardAd->Load();
}

void AdNetworkProvider::ShowVideoReward() {
  if (!CheckReadyVideoReward()) return;
  // A reward earned by an earlier video must not pay this one.
  videoSeen = false;
  if (LanternEngineAds* a = Ads()) a->videoRewardStatus = LanternEngineAds::VideoRewardStatus::PLAYING;
  videoRewardAd->Show();
}

void AdNetworkProvider::CheckRoutineRewardedVideo() {
  LanternEngineAds* a = Ads();
  // A video that is playing is left alone here, because its close or its failure to show starts
  // the next preload.
  if (!CheckReadyVideoReward() && !(a && a->videoRewardStatus == LanternEngineAds::VideoRewardStatus::PLAYING))
    PreloadVideoReward();
}

void AdNetworkProvider::HandleVideoOpened() {
  hasClickedAd = false;
  if (LanternEngineAds* a = Ads(); a && a->onAdOpened) a->onAdOpened();
}

void AdNetworkProvider::HandleVideoRewarded() { videoSeen = true; }

void AdNetworkProvider::HandleVideoClosed() {
  PreloadVideoReward();
  LanternEngineAds* a = Ads();
  // Closing without a reward marks the video SKIPPED; with one, the outcome is left to
  // HandleVideoCompleted. Either way this comes before onAdClosed, so the callback runs once the
  // result is settled.
  if (videoSeen) {
    if (a) a->HandleVideoCompleted();
  } else if (a) {
    a->videoRewardStatus = LanternEngineAds::VideoRewardStatus::SKIPPED;
  }
  if (hasClickedAd) {
    AddClick();
    hasClickedAd = false;
  }
  if (a && a->onAdClosed) a->onAdClosed();
}

void AdNetworkProvider::HandleVideoFailedToShow(const std::string& message) {
  Debug("ADS - video failed to show: " + message);
  // Never left PLAYING: the routine check would stop preloading for good.
  if (LanternEngineAds* a = Ads()) a->videoRewardStatus = LanternEngineAds::VideoRewardStatus::FAILED;
  PreloadVideoReward();
}

void AdNetworkProvider::AddClick() {
  // A missing key counts as 0, so the first click stores 1 and sends Promo_AdClick_1; the third is
  // stored but sends nothing.
  const int clicks = engine::Prefs::GetInt(LanternEngineAds::kAdClickKey, 0) + 1;
  engine::Prefs::SetInt(LanternEngineAds::kAdClickKey, clicks);
  if (clicks == 1 || clicks == 2 || clicks == 5) AdHooks::SendNamed("Promo_AdClick_" + std::to_string(clicks));
}

}  // namespace castra
