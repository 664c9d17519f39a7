#pragma once
// The rewarded video of ad mediation. Its progress is a small state the game polls each
// frame: PLAYING from a successful show, then COMPLETED (closed after the reward was
// earned) or SKIPPED (closed without it, or the SDK could not show it). A failed show never
// leaves it PLAYING, so callers grant nothing and the next show is allowed.
// The SDK's events are handed to the game thread before they change anything.
#include <memory>
#include <string>

#include "services/IAdsSdk.h"

namespace castra {

class MediationVideoReward {
 public:
  enum class States { IDLE = 0, PLAYING = 1, COMPLETED = 2, SKIPPED = 3 };

  MediationVideoReward(std::string adUnitId, std::shared_ptr<IAdsSdk> sdk, MainThreadPoster post);

  void Request();
  bool Show();
  bool IsLoaded() const;
  bool isPlaying() const { return state == States::PLAYING; }
  bool isCompleted() const { return state == States::COMPLETED; }

  // The SDK's events, on the game thread.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const std::string& type, double amount);
  void HandleRewardedAdClosed();

  const std::string adUnitId;
  std::shared_ptr<IAdsSdkAd> rewardedAd;
  bool videoSeen = false;
  States state = States::IDLE;

 private:
  std::shared_ptr<IAdsSdk> sdk_;
  MainThreadPoster post_;
};

}  // namespace castra
