#pragma once
// The purchase settings, beside the engine (scene data): the gem packs and offers sold.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace castra {

class LanternEngineIAPConfiguration : public engine::Component {
 public:
  bool enableIAP = true;
  bool debugIAP = false;
  std::vector<std::string> gemPackNames, gemPackIds, offerNames, offerIds;
};

}  // namespace castra
