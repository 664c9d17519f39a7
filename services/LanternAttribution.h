#pragma once
// Starts the attribution service once, before its first frame, on its own object that
// survives scene loads; the purchase grant reports through it. The desktop's service is a
// JSON-lines record in the data folder ("attribution.jsonl"); its developer key comes from
// the settings and is never written there or logged.
#include <string>

#include "framework/AbstractLanternEngineComponent.h"
#include "framework/IAnalytics.h"

namespace castra {

class LanternAttribution : public AbstractLanternEngineComponent {
 public:
  static constexpr const char* kKeySetting = "attribution_key";  // 22 letters and digits
  static constexpr size_t kKeyLength = 22;
  static constexpr const char* kSinkFile = "attribution.jsonl";

  void Start() override;
  void OnDestroy() override;
  // The service's standard purchase event: content id, currency and revenue, then the
  // game's own values ("currentWave").
  void TrackPurchase(const std::string& contentId, const std::string& currency, const std::string& revenue,
                     const IAnalytics::Params& values);
};

}  // namespace castra
