/*
 * Carries one offer's video through a single flag: Request sets it when the engine facade agrees
 * to show, and Update clears it when playing ends and reports the outcome. Both look the facade up
 * anew on the call, so nothing dangles if it is replaced. Update sends no events, which leaves
 * SendOffered and SendRewarded to the caller.
 */
#include "progression/RewardedVideoRequest.h"

#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "state/AnaliticConstants.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
IGameAnalytics* GameAnalytics() { return LanternInjector::the().InjectInstance<IGameAnalytics>(); }
}  // namespace

ILanternEngine* RewardedVideoRequest::Engine() { return LanternInjector::the().InjectInstance<ILanternEngine>(); }

bool RewardedVideoRequest::Request(CurrentVideoSource source, bool show) {
  // Reported before the waiting check, so a repeated request during a video still counts and still
  // changes the current source.
  if (IGameAnalytics* a = GameAnalytics()) {
    a->SetCurrentVideoSource(source);
    a->BroadCastAnalytic("\tAds_Video_Request", {{"Source", ToString(source)}});
  }
  if (waiting_ || !show) return waiting_;
  ILanternEngine* e = Engine();
  waiting_ = e && e->ShowMediationVideoReward();
  return waiting_;
}

RewardedVideoRequest::Poll RewardedVideoRequest::Update() {
  if (!waiting_) return Poll::Idle;
  ILanternEngine* e = Engine();
  // A facade that went away ends the wait unpaid.
  if (e && e->IsVideoRewardPlaying()) return Poll::Playing;
  // Cleared before the outcome is returned, so one video yields one Completed or Stopped and the
  // next poll gives Idle.
  waiting_ = false;
  return e && e->IsVideoRewardCompleted() ? Poll::Completed : Poll::Stopped;
}

void RewardedVideoRequest::SendOffered(const std::string& displaySource, CurrentVideoSource source) {
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("displayVideoAds", {{"currentWave", std::to_string(PlayerPrefsController::playerWave())},
                                              {"displayVideoSource", displaySource}});
  if (IGameAnalytics* a = GameAnalytics()) a->BroadCastAnalytic("\tAds_Video_Offered", {{"Source", ToString(source)}});
}

void RewardedVideoRequest::SendRewarded(CurrentVideoSource source, const std::string& watchSource) {
  if (IGameAnalytics* a = GameAnalytics()) {
    a->BroadCastAnalytic("\tAds_Video_Rewarded", {{"Source", ToString(source)}});
    a->SetCurrentVideoSource(CurrentVideoSource::Default);
  }
  AnaliticConstants::SendVideoAdAnalitic(watchSource);
}

}  // namespace castra
