#pragma once
// One ad of FakeAdsSdk. Tests raise its events as the SDK would, late, failing, or from
// another thread (each Fire call runs the listener on the calling thread).
#include <atomic>
#include <string>

#include "services/IAdsSdk.h"

namespace castra {

class FakeAd : public IAdsSdkAd {
 public:
  FakeAd(AdFormat format, std::string adUnitId, bool loadAtOnce, bool failLoads)
      : IAdsSdkAd(format, std::move(adUnitId)), loadAtOnce_(loadAtOnce), failLoads_(failLoads) {}

  void SetListener(Listener l) override { listener = std::move(l); }
  void Load() override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;
  void Hide() override { ++hides; }
  void SetPosition(AdPosition p) override { position = p; }
  void Destroy() override { destroyed = true; }

  void FireLoaded();
  void FireFailedToLoad(const std::string& error = "No fill");
  void FireOpening();
  void FireFailedToShow(const std::string& message = "Internal error");
  void FireEarned(const std::string& type = "Reward", double amount = 1);
  void FireClosed();
  // Opening, the reward when `earned`, closed.
  void FireWatched(bool earned);

  Listener listener;
  std::atomic<bool> loaded{false};
  int loads = 0, shows = 0, hides = 0;
  bool destroyed = false;
  AdPosition position = AdPosition::Bottom;

 private:
  bool loadAtOnce_, failLoads_;
};

}  // namespace castra
