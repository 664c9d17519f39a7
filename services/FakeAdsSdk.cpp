/*
 * Hands out FakeAd objects and shares ownership of them in creation order, which Last and Made
 * search.
 */
#include "services/FakeAdsSdk.h"

namespace castra {

void FakeAdsSdk::Initialize(InitComplete done) {
  ++initializeCalls;
  pending_ = std::move(done);
  if (answerInitAtOnce) FinishInit();
}

void FakeAdsSdk::FinishInit() {
  // Emptied before the call, so a second FinishInit does nothing and the callback may call
  // Initialize again.
  InitComplete done = std::move(pending_);
  pending_ = nullptr;
  if (done) done(adapters);
}

std::shared_ptr<IAdsSdkAd> FakeAdsSdk::CreateAd(AdFormat format, const std::string& adUnitId) {
  // The flags are copied here; changing them later affects only later ads.
  ads.push_back(std::make_shared<FakeAd>(format, adUnitId, loadAtOnce, failLoads));
  return ads.back();
}

FakeAd* FakeAdsSdk::Last(AdFormat format) const {
  for (auto it = ads.rbegin(); it != ads.rend(); ++it)
    if ((*it)->format() == format) return it->get();
  return nullptr;
}

int FakeAdsSdk::Made(AdFormat format) const {
  int n = 0;
  for (const auto& a : ads) n += a->format() == format;
  return n;
}

}  // namespace castra
