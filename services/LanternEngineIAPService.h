#pragma once
// The purchase service's start-up component (the game's side of purchases is
// LanternEngineIAP). Until the store is built
// it starts at once; the store itself answers through IPurchases.
#include <string>
#include <vector>

#include "services/LanternEngineIAPConfiguration.h"
#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class LanternEngineIAPService : public AbstractLanternEngineComponent {
 public:
  void Initialize(LanternEngine* engine, const LanternEngineIAPConfiguration& configuration);
};

}  // namespace castra
