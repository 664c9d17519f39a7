/*
 * Answers fetches from the scripted fields. The result is stored before the callback runs, on the
 * same thread, so the callback finds it in place.
 */
#include "services/FakeRemoteConfigService.h"

namespace castra {

FakeRemoteConfigService::~FakeRemoteConfigService() {
  // The threads use this object, so they must end first.
  for (auto& t : threads_) t.join();
}

void FakeRemoteConfigService::Fetch(double cacheSeconds, Done done) {
  cachePeriods.push_back(cacheSeconds);
  if (hold) held_.push_back(std::move(done));
  else Answer(std::move(done));
}

void FakeRemoteConfigService::Release() {
  hold = false;
  std::vector<Done> held;
  held.swap(held_);
  for (auto& d : held) Answer(std::move(d));
}

void FakeRemoteConfigService::Answer(Done done) {
  // Copies the script when answering, so a held fetch gets what is set at Release.
  auto run = [this, done = std::move(done), outcome = outcome, values = values, reason = failureReason]() mutable {
    if (outcome == FetchStatus::Completed) StoreFetched(std::move(values));
    else StoreFailure(std::move(reason));
    done(outcome);
  };
  if (offThread) threads_.emplace_back(std::move(run));
  else run();
}

}  // namespace castra
