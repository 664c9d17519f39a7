#pragma once
// The sharing settings, beside the engine (scene data).
#include <string>
#include <vector>

#include "engine/Component.h"

namespace castra {

class LanternEngineShareConfiguration : public engine::Component {
 public:
  std::string shareText;
};

}  // namespace castra
