#pragma once
// An ad network of the older ad layer.
namespace castra {

class LanternEngine;
class LanternEngineAds;

class IProvider {
 public:
  virtual ~IProvider() = default;
  virtual void Initialize(LanternEngine* engine, LanternEngineAds* ads, bool debug) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace castra
