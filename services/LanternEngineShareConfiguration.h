#pragma once
// The sharing settings, beside the engine (scene data): the subject and text of a share.
#include <string>

#include "engine/Component.h"

namespace castra {

class LanternEngineShareConfiguration : public engine::Component {
 public:
  static constexpr const char* kTitle = "This is the share title";
  static constexpr const char* kBody = "This is the share body";
  std::string titleShare = kTitle;
  std::string bodyShare = kBody;
};

}  // namespace castra
