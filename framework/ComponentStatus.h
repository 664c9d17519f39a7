#pragma once
// The state of a service component, which the boot singleton reads to decide when the
// first game scene may become active.
#include <cstdint>

namespace castra {

enum class ComponentStatus : int32_t {
  OFF = 0,
  INITIALIZING = 1,
  INITIALIZED = 2,
  ERROR = 3,
  TIME_OUT = 4,
};

const char* ToString(ComponentStatus s);

}  // namespace castra
