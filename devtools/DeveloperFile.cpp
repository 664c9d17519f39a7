/*
 * Builds paths in the data folder and reads and writes JSON files, reporting failure through
 * return values and log warnings.
 */
#include "devtools/DeveloperFile.h"

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace castra {

std::string DeveloperFile::PathOf(const std::string& fileName) { return engine::Paths::DataFolder() + "/" + fileName; }

bool DeveloperFile::Exists(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be queried counts as absent.
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<engine::JsonValue> DeveloperFile::ReadObject(const std::string& path) {
  auto text = engine::Files::Read(path);
  if (!text) return std::nullopt;
  std::string error;
  auto value = engine::JsonValue::Parse(*text, &error);
  // Valid JSON such as [1] is refused too, so a caller that gets a value can look up members at
  // once.
  if (!value || !value->IsObject()) {
    engine::Log::Warning("DEVTOOLS - " + path + ": " + (value ? std::string("not a JSON object") : error) +
                         "; using the defaults");
    return std::nullopt;
  }
  return value;
}

bool DeveloperFile::Write(const std::string& path, const engine::JsonValue& value) {
  if (engine::Files::WriteAtomically(path, value.Dump(2))) return true;
  engine::Log::Warning("DEVTOOLS - could not write " + path);
  return false;
}

}  // namespace castra
