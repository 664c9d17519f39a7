#pragma once

namespace castra {

// Told when the rate prompt's banner shows and goes (the map's offer packs slide no popup
// over it). Registered in LanternInjector under this type; without one the prompt tells no one.
class RatePromptListener {
 public:
  virtual ~RatePromptListener() = default;
  virtual void SetShowingRate(bool showing) = 0;
};

}  // namespace castra
