#pragma once
// Put on an interface slider: when created, sets the slider's value to the float stored
// under `key`, or `defaultValue` when that key is absent (or holds another type). It writes
// nothing to the store.
#include <string>

#include "engine/Component.h"

namespace castra {

class SliderSetPrefsFloat : public engine::Component {
 public:
  SliderSetPrefsFloat() = default;
  SliderSetPrefsFloat(std::string key, float defaultValue) : key(std::move(key)), defaultValue(defaultValue) {}

  std::string key;
  float defaultValue = 0;

  void Awake() override;
};

}  // namespace castra
