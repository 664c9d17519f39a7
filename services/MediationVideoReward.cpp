/*
 * Runs one rewarded video at a time and records how it ended. Show sets the state to PLAYING, the
 * reward event sets videoSeen, and the close event turns the two into COMPLETED or SKIPPED. A
 * close or a failed show then requests the next video. The game learns the result by polling the
 * state, so these handlers must run on its thread.
 */
#include "services/MediationVideoReward.h"

#include <sstream>

#include "engine/Log.h"
#include "services/AdHooks.h"
#include "services/LanternEngineAds.h"

namespace castra {

using engine::Log;

MediationVideoReward::MediationVideoReward(std::string id, std::shared_ptr<IAdsSdk> sdk, MainThreadPoster post)
    : adUnitId(std::move(id)), sdk_(std::move(sdk)), post_(std::move(post)) {}

bool MediationVideoReward::IsLoaded() const {
  if (!rewardedAd) {
    Log::Info("[VIDEO REWARD] Video is not loaded");
    return false;
  }
  return rewardedAd->IsLoaded();
}

void MediationVideoReward::Request() {
  Log::Info("[MediationController] CreateRewardedAd");
  // The old one is only dropped: one that is showing still reports its close.
  rewardedAd = sdk_ ? sdk_->CreateAd(AdFormat::RewardedVideo, adUnitId) : nullptr;
  if (!rewardedAd) return;
  // The SDK may raise these on its own thread.
  rewardedAd->SetListener(PostedListener(
      post_, {.loaded = [this] { HandleRewardedAdLoaded(); },
              .failedToLoad = [this](const std::string& e) { HandleRewardedAdFailedToLoad(e); },
              .opening = [this] { HandleRewardedAdOpening(); },
              .failedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); },
              .earnedReward = [this](const std::string& t, double a) { HandleUserEarnedReward(t, a); },
              .closed = [this] { HandleRewardedAdClosed(); }}));
  // Load comes after the listener is set, so its events find a receiver.
  rewardedAd->Load();
}

bool MediationVideoReward::Show() {
  // Forgets the reward of the previous video; otherwise closing this one early would count as
  // completed.
  videoSeen = false;
  if (!rewardedAd) {
    Log::Info("Rewarded ad is not instantiated");
    Request();
    return false;
  }
  if (!rewardedAd->IsLoaded()) {
    Request();
    Log::Info("Rewarded ad is not ready yet");
    return false;
  }
  // The hook is optional, and it runs only once a loaded video is about to be shown.
  if (AdHooks::videoImpression) AdHooks::videoImpression();
  // Set before the SDK call, because the opening event arrives later through the poster and a poll
  // in between must already see the video as playing.
  state = States::PLAYING;
  rewardedAd->Show();
  return true;
}

void MediationVideoReward::HandleRewardedAdOpening() {
  state = States::PLAYING;
  Log::Info("HandleRewardedAdOpening event received");
}

void MediationVideoReward::HandleUserEarnedReward(const std::string& type, double amount) {
  videoSeen = true;
  std::ostringstream shown;
  shown << amount;
  Log::Info("HandleRewardedAdRewarded event received.  Type: " + type + " Type: " + shown.str());
}

void MediationVideoReward::HandleRewardedAdClosed() {
  Log::Info("HandleRewardedAdClosed event received");
  // Relies on the reward event arriving before the close. Show, reward, close ends in COMPLETED
  // and runs the hook; show, close ends in SKIPPED without it.
  if (videoSeen) {
    state = States::COMPLETED;
    AdHooks::AfterCompletedVideo(LanternEngineAds::iOSModelAdsAddInterstitialAfterVideo);
  } else {
    state = States::SKIPPED;
  }
  // The result is already in the state, so replacing the ad does not lose it.
  Request();
}

void MediationVideoReward::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
  // Not shown: the wait ends unpaid and the next show is allowed.
  if (state == States::PLAYING) state = States::SKIPPED;
  Request();
}

void MediationVideoReward::HandleRewardedAdLoaded() { Log::Info("HandleRewardedAdLoaded event received"); }

void MediationVideoReward::HandleRewardedAdFailedToLoad(const std::string& error) {
  Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error);
}

}  // namespace castra
