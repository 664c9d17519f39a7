#pragma once
// The desktop simulator's clock: the loads under way, each finished when its delay has run
// out in unscaled time. One object, made when the first load starts, that survives scene
// loads.
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace castra {

class SimulatedAd;

class AdsSimulator : public engine::Component {
 public:
  // A delay of 0 finishes the load at once.
  static void Schedule(const std::shared_ptr<SimulatedAd>& ad, float seconds);
  static AdsSimulator* Instance();

  void Update() override;
  size_t pending() const { return loads_.size(); }

 private:
  struct Load {
    std::weak_ptr<SimulatedAd> ad;
    float remaining;
  };
  std::vector<Load> loads_;
};

}  // namespace castra
