#pragma once
// The one door through which the game reports to analytics. Two back ends stand behind it:
// the custom-event one (queued until it starts, once-per-install memory) and the named-event
// one (never queued, dropped until started). The analytics service registers itself in
// LanternInjector under this type; while none is, events are dropped. Everything but the
// custom event has a do-nothing default so that small test fakes stay small.
#include <string>
#include <utility>
#include <vector>

#include "framework/CurrentVideoSource.h"

namespace castra {

class IAnalytics {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;  // name, value; in order

  virtual ~IAnalytics() = default;

  // Custom-event back end.
  virtual void SendCustomAnalitic(const std::string& event, const Params& params) = 0;
  // Sent once per installation; remembered even when it could not be sent.
  virtual void SendUniqueAnalitic(const std::string& event) {}
  // Named-event back end.
  virtual void SendNamedAnalitic(const std::string& event, const Params& params = {}) {}
  virtual void SendNamedUniqueAnalitic(const std::string& event, const Params& params = {}) {}
  // The same event to both back ends.
  virtual void BroadCastAnalytic(const std::string& event, const Params& params) {}
  // A user property of the named back end ("SFX_Enable" = "ON").
  virtual void SetUserProp(const std::string& name, const std::string& value) {}
  // The attribution service's purchase event: the store product id, the currency and the
  // revenue text, with the extra keys given.
  virtual void SendAttributionPurchase(const std::string& contentId, const std::string& currency,
                                       const std::string& revenue, const Params& extra) {}
  // Reports a save started over because its tutorial was never finished.
  virtual void CheckTutorialReset() {}
  // Where the current ad was asked for; sent as "Source".
  virtual void SetCurrentVideoSource(CurrentVideoSource source) {}
  virtual CurrentVideoSource currentVideoSource() const { return CurrentVideoSource::Default; }

  // Parameters from parallel arrays: a value with no name of its own goes under "Value"
  // followed by its index.
  static Params ZipParams(const std::vector<std::string>& names, const std::vector<std::string>& values) {
    Params out;
    out.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
      out.emplace_back(i < names.size() ? names[i] : "Value" + std::to_string(i), values[i]);
    return out;
  }
};

}  // namespace castra
