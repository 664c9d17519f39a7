#include "devtools/AbstractBuildTaskList.h"

#include "engine/Device.h"

namespace castra {

std::vector<std::string> AbstractBuildTaskList::GetVersionNumbers() {
  const std::string& version = engine::Device::Info().appVersion;
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace castra
