#pragma once
// A fake analytics service that records every event it is asked to send.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/IAnalytics.h"

namespace castra::test {

class RecordingAnalytics : public engine::Component, public IAnalytics {
 public:
  struct Event {
    std::string name;
    Params params;
  };
  void SendCustomAnalitic(const std::string& event, const Params& params) override {
    events.push_back({event, params});
  }
  void SetUserProp(const std::string& name, const std::string& value) override { userProps.push_back({name, value}); }
  std::vector<Event> events;
  Params userProps;
};

}  // namespace castra::test
