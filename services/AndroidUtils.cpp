/*
 * Searches the device's list of installed packages for an exact, case-sensitive match; an empty
 * list gives false.
 */
#include "services/AndroidUtils.h"

#include <algorithm>

#include "engine/Device.h"

namespace castra {

bool AndroidUtils::CheckPackageAppIsPresent(const std::string& package) {
  const auto& installed = engine::Device::Info().installedPackages;
  return std::find(installed.begin(), installed.end(), package) != installed.end();
}

}  // namespace castra
