#pragma once
// The state of the last cloud operation. No path sets LOCAL_PREFERED: a start-up load that
// keeps the local state ends in SUCCESS.
#include <cstdint>

namespace castra {

enum class CloudStatus : int32_t { LOADING = 0, SAVING = 1, ERROR = 2, NO_SAVE_GAME = 3, LOCAL_PREFERED = 4, SUCCESS = 5 };

}  // namespace castra
