/*
 * Splits the application's version string at each dot, so "1.4.2" gives three parts.
 */
#include "devtools/AbstractBuildTaskList.h"

#include "devtools/DebugUtils.h"
#include "engine/Device.h"

namespace castra {

std::vector<std::string> AbstractBuildTaskList::GetVersionNumbers() {
  return DebugUtils::Split(engine::Device::Info().appVersion, '.');
}

}  // namespace castra
