/*
 * Plays one ad by hand: Load answers at once only when the constructor flags say so, and otherwise
 * waits for a Fire call. The loaded flag changes before the listener runs, so a listener that asks
 * IsLoaded sees the new state.
 */
#include "services/FakeAd.h"

namespace castra {

void FakeAd::Load() {
  ++loads;
  // Failure wins when both flags are set.
  if (failLoads_)
    FireFailedToLoad();
  else if (loadAtOnce_)
    FireLoaded();
}

void FakeAd::Show() {
  ++shows;
  loaded = false;  // an ad shows once
}

void FakeAd::FireLoaded() {
  loaded = true;
  if (listener.loaded) listener.loaded();
}

void FakeAd::FireFailedToLoad(const std::string& error) {
  loaded = false;
  if (listener.failedToLoad) listener.failedToLoad(error);
}

void FakeAd::FireOpening() {
  if (listener.opening) listener.opening();
}

void FakeAd::FireFailedToShow(const std::string& message) {
  if (listener.failedToShow) listener.failedToShow(message);
}

void FakeAd::FireEarned(const std::string& type, double amount) {
  if (listener.earnedReward) listener.earnedReward(type, amount);
}

void FakeAd::FireClosed() {
  if (listener.closed) listener.closed();
}

void FakeAd::FireWatched(bool earned) {
  FireOpening();
  if (earned) FireEarned();
  FireClosed();
}

}  // namespace castra
