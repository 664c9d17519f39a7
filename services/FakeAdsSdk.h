#pragma once
// A scriptable ads SDK for tests: it keeps every ad it made, answers its initialisation at
// once or when told, and loads at once, never (the test fires the answer) or always fails.
#include <memory>
#include <vector>

#include "services/FakeAd.h"

namespace castra {

class FakeAdsSdk : public IAdsSdk {
 public:
  // Scripting.
  bool answerInitAtOnce = true;
  bool loadAtOnce = false;
  bool failLoads = false;
  std::vector<AdapterStatus> adapters{{"FakeNetwork", 1}};
  // Answers a held initialisation (on the calling thread).
  void FinishInit();

  void SetRequestConfiguration() override { ++requestConfigurations; }
  void Initialize(InitComplete done) override;
  std::shared_ptr<IAdsSdkAd> CreateAd(AdFormat format, const std::string& adUnitId) override;

  // The last ad of a format, or none.
  FakeAd* Last(AdFormat format) const;
  int Made(AdFormat format) const;

  int initializeCalls = 0;
  int requestConfigurations = 0;
  std::vector<std::shared_ptr<FakeAd>> ads;

 private:
  InitComplete pending_;
};

}  // namespace castra
