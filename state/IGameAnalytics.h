#pragma once
// The analytics operations beyond plain custom events (which go through IAnalytics):
// once-per-install events, events of the named back end, events sent to both, and the
// source recorded before an ad is asked for. The analytics service registers itself in
// LanternInjector under this type as well; while none is, these events are dropped.
#include <string>

#include "framework/IAnalytics.h"
#include "state/CurrentVideoSource.h"

namespace castra {

class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void SendUniqueAnalitic(const std::string& event) = 0;
  virtual void SendNamedAnalitic(const std::string& event) = 0;
  virtual void BroadCastAnalytic(const std::string& event, const IAnalytics::Params& params) = 0;
  virtual void SetCurrentVideoSource(CurrentVideoSource source) = 0;
  // A user property of the analytics back ends ("SFX_Enable" = "ON").
  virtual void SetUserProp(const std::string& name, const std::string& value) {}
  // The attribution service's purchase event: the store product id, the currency and the
  // revenue text, with the extra keys given.
  virtual void SendAttributionPurchase(const std::string& contentId, const std::string& currency,
                                       const std::string& revenue, const IAnalytics::Params& extra) {}
  virtual CurrentVideoSource currentVideoSource() const { return CurrentVideoSource::Default; }
};

}  // namespace castra
