#pragma once
// Questions to the phone's system that the game asks directly.
#include <string>

namespace castra {

class AndroidUtils {
 public:
  // True when an installed app has exactly this package name (the pause window chooses a
  // social network's app link or its web link with it). The desktop has none.
  static bool CheckPackageAppIsPresent(const std::string& package);
};

}  // namespace castra
