/*
 * Picks each folder afresh on every call: an override set in code wins, then environment
 * variables, then a built-in fallback. An empty override counts as none, so setting one to an
 * empty string restores the normal lookup.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {
std::string& DataOverride() {
  static std::string s;
  return s;
}
std::string& ResourceOverride() {
  static std::string s;
  return s;
}
}  // namespace

std::string Paths::DataFolder() {
  std::string dir = DataOverride();
  if (dir.empty()) {
    // A variable that is set but empty is passed over like a missing one.
    if (const char* e = std::getenv("CASTRA_DATA_DIR"); e && *e) {
      dir = e;
    } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
      dir = std::string(x) + "/castra";
    } else if (const char* h = std::getenv("HOME"); h && *h) {
      dir = std::string(h) + "/.local/share/castra";
    } else {
      dir = "./castra-data";
    }
  }
  // The error code form reports failure without throwing; the path is returned even then, so
  // callers must handle a folder that does not exist.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("PATHS - can't create the data folder " + dir + ": " + ec.message());
  return dir;
}

std::string Paths::ResourceFolder() {
  if (!ResourceOverride().empty()) return ResourceOverride();
  if (const char* e = std::getenv("CASTRA_RESOURCES"); e && *e) return e;
  return CASTRA_SOURCE_DATA_DIR;
}

void Paths::SetDataFolder(const std::string& dir) { DataOverride() = dir; }
void Paths::SetResourceFolder(const std::string& dir) { ResourceOverride() = dir; }

}  // namespace engine
