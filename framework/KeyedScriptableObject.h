#pragma once
// One slot of SetScriptableObjectsByKey: a data asset and the key it is registered under.
#include <string>

#include "engine/Object.h"

namespace castra {

struct KeyedScriptableObject {
  std::string key;
  engine::Ref<engine::Object> scriptableObject;
};

}  // namespace castra
