#pragma once
// The plain values the registry self-test registers, fetches and waits for.
#include <string>

#include "engine/Object.h"

namespace castra {

struct TimedTestValue {
  std::string stringValue = "I should be added 1 second after RunTests Start function runs.";
};

struct LiveReferenceTestValue {
  std::string stringValue =
      "This is a live reference test value, it should be called every time the value is setted";
};

struct FloatHolder {
  explicit FloatHolder(float v) : value(v) {}
  float value;
};

// A data asset: registered by type and under "TestScriptableObject".
class InjectedScriptableObject : public engine::Object {
 public:
  std::string testString;
};

}  // namespace castra
