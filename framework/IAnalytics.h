#pragma once
// What the framework needs of analytics: sending a custom event with named text values,
// and setting a user property.
// The analytics service registers itself in LanternInjector under this interface type
// (SetObject<IAnalytics>(this)), so the event hub finds it without knowing the service.
#include <string>
#include <utility>
#include <vector>

namespace castra {

class IAnalytics {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;  // name, value; in order

  virtual ~IAnalytics() = default;
  virtual void SendCustomAnalitic(const std::string& event, const Params& params) = 0;
  // A user property (remote configuration's experiment); back ends without them ignore it.
  virtual void SetUserProp(const std::string& name, const std::string& value) {
    (void)name;
    (void)value;
  }
};

}  // namespace castra
