#pragma once
// Analytics until its back ends are built: it starts at once and drops every event into
// the framework's debug sink. Registered also as the IAnalytics the game sends through.
#include "framework/AbstractLanternEngineComponent.h"
#include "framework/IAnalytics.h"
#include "services/AnalyticCartType.h"

namespace castra {

class LanternEngineAnalitics : public AbstractLanternEngineComponent, public IAnalytics {
 public:
  void Initialize(LanternEngine* engine, bool isDebugEnabled);
  void SendCustomAnalitic(const std::string& event, const Params& params) override;
  // Where the store was last opened from.
  static inline AnalyticCartType cartType = AnalyticCartType::SHOP_MAIN;
};

}  // namespace castra
