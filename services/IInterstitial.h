#pragma once
// A provider of interstitials in the older ad layer.
#include <string>

namespace castra {

class IInterstitial {
 public:
  virtual ~IInterstitial() = default;
  virtual void InitializeInterstitial(const std::string& id) = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool CheckReadyInterstitial() const = 0;
  virtual void CheckRoutineInterstitial() = 0;
  virtual void DestroyInterstitial() = 0;
};

}  // namespace castra
