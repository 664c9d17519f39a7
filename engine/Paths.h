#pragma once
// Where the game keeps its files: the data folder for saves ($CASTRA_DATA_DIR, else the
// user's data directory) and the resource folder for data/ assets ($CASTRA_RESOURCES,
// else the source tree's data/).
#include <string>

namespace engine {

class Paths {
 public:
  static std::string DataFolder();       // created on first use
  static std::string ResourceFolder();
  static void SetDataFolder(const std::string& dir);      // tests and --data
  static void SetResourceFolder(const std::string& dir);
};

}  // namespace engine
