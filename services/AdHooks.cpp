/*
 * Passes ad events on to whichever hooks are set, reading the ad model afresh each time it decides
 * on pacing.
 */
#include "services/AdHooks.h"

namespace castra {

void AdHooks::AfterInterstitial(int iOSCredit) {
  switch (CurrentModel()) {
    case Model::Android:
      if (resetInterstitialCounter) resetInterstitialCounter();
      break;
    case Model::IOS:
      if (addShowInterstitial) addShowInterstitial(iOSCredit);
      break;
    default: break;
  }
}

void AdHooks::AfterCompletedVideo(int iOSCredit) {
  if (CurrentModel() != Model::IOS) return;
  if (addShowInterstitial) addShowInterstitial(iOSCredit);
  if (countVideoSeen) countVideoSeen();
}

void AdHooks::SendNamed(const std::string& event) {
  if (namedEvent) namedEvent(event);
}

// With the model hook cleared too, AfterInterstitial takes its default branch and
// AfterCompletedVideo returns at once.
void AdHooks::Reset() {
  model = nullptr;
  addShowInterstitial = nullptr;
  resetInterstitialCounter = nullptr;
  countVideoSeen = nullptr;
  videoImpression = nullptr;
  namedEvent = nullptr;
}

}  // namespace castra
