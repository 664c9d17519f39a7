#pragma once
// One analytics back end of the platform: the custom-event one and the named-event one
// both have this shape. The analytics component owns the rules (queue, once-per-install,
// statuses); a back end only starts and records. Game thread only.
#include <string>

#include "framework/IAnalytics.h"

namespace castra {

class IAnalyticsBackend {
 public:
  virtual ~IAnalyticsBackend() = default;
  // `apiKey` is empty for a back end that needs none. False, with the reason in `error`
  // (never holding the key), when it cannot start.
  virtual bool Start(const std::string& apiKey, const std::string& appVersion, const std::string& userId,
                     std::string& error) = 0;
  virtual void LogEvent(const std::string& name, const IAnalytics::Params& params) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace castra
