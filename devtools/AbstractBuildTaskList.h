#pragma once
// Base of the build task lists (a name and the steps a build runs).
#include <string>
#include <vector>

namespace castra {

class AbstractBuildTaskList {
 public:
  virtual ~AbstractBuildTaskList() = default;
  std::string taskListName = "AbstractBuildTaskList";
  virtual void Init() = 0;
  // The application's version split at ".".
  static std::vector<std::string> GetVersionNumbers();
};

}  // namespace castra
