#pragma once
// A fake analytics service that records every event it is asked to send, with its kind:
// "custom", "unique", "named", "named unique", "broadcast" or "property".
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
    std::string kind = "custom";
  };
  void SendCustomAnalitic(const std::string& event, const Params& params) override {
    events.push_back({event, params});
  }
  void SendUniqueAnalitic(const std::string& event) override { events.push_back({event, {}, "unique"}); }
  void SendNamedAnalitic(const std::string& event, const Params& params) override {
    events.push_back({event, params, "named"});
  }
  void SendNamedUniqueAnalitic(const std::string& event, const Params& params) override {
    events.push_back({event, params, "named unique"});
  }
  void BroadCastAnalytic(const std::string& event, const Params& params) override {
    events.push_back({event, params, "broadcast"});
  }
  void SetUserProp(const std::string& name, const std::string& value) override {
    events.push_back({name, {{"value", value}}, "property"});
    userProps.push_back({name, value});
  }
  void CheckTutorialReset() override { ++tutorialResets; }
  void SetCurrentVideoSource(CurrentVideoSource s) override { source = s; }
  CurrentVideoSource currentVideoSource() const override { return source; }

  // The names of the events of one kind, in order.
  std::vector<std::string> Names(const std::string& kind = "custom") const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.kind == kind) out.push_back(e.name);
    return out;
  }

  std::vector<Event> events;
  Params userProps;  // the user properties alone, in order
  int tutorialResets = 0;
  CurrentVideoSource source = CurrentVideoSource::Default;
};

}  // namespace castra::test
