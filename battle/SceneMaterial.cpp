#include "battle/SceneMaterial.h"

#include <vector>

namespace castra {

int SceneMaterial::PropertyToID(const std::string& name) {
  // Ids in order of first use; a handful of names, so a scan is enough.
  static std::vector<std::string> names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i) + 1;
  names.push_back(name);
  return static_cast<int>(names.size());
}

}  // namespace castra
