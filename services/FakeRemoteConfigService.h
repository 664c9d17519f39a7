#pragma once
// A scriptable remote-configuration service for tests: it answers each fetch with the
// scripted outcome and values, at once, when released (late), or from another thread.
//   auto fake = std::make_shared<FakeRemoteConfigService>();
//   fake->values = {{"offer_waves", 30}};  fake->hold = true;  ...  fake->Release();
#include <thread>
#include <vector>

#include "services/IRemoteConfigService.h"

namespace castra {

class FakeRemoteConfigService : public IRemoteConfigService {
 public:
  ~FakeRemoteConfigService() override;

  FetchStatus outcome = FetchStatus::Completed;
  Values values;               // what a completed fetch brings
  std::string failureReason = "scripted failure";
  bool hold = false;           // keep the answer until Release()
  bool offThread = false;      // answer from a thread of its own
  std::vector<double> cachePeriods;  // one per fetch asked

  void Fetch(double cacheSeconds, Done done) override;
  void Release();

 private:
  void Answer(Done done);
  std::vector<Done> held_;
  std::vector<std::thread> threads_;
};

}  // namespace castra
