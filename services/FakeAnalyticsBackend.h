#pragma once
// A scriptable analytics back end for tests: records what reaches it, or refuses to start.
#include <string>
#include <utility>
#include <vector>

#include "services/IAnalyticsBackend.h"

namespace castra {

class FakeAnalyticsBackend : public IAnalyticsBackend {
 public:
  struct Event {
    std::string name;
    IAnalytics::Params params;
  };
  bool Start(const std::string& apiKey, const std::string& appVersion, const std::string& userId,
             std::string& error) override {
    ++starts;
    key = apiKey, version = appVersion, user = userId;
    if (!failStart.empty()) error = failStart;
    return failStart.empty();
  }
  void LogEvent(const std::string& name, const IAnalytics::Params& params) override { events.push_back({name, params}); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    properties.emplace_back(name, value);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }

  std::string failStart;  // when set, Start fails with this reason
  int starts = 0;
  std::string key, version, user;
  std::vector<Event> events;
  std::vector<std::pair<std::string, std::string>> properties;
};

}  // namespace castra
