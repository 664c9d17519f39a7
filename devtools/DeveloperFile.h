#pragma once
// The developer tools' two JSON files in the data folder. A file that is missing reads as
// nothing, quietly; one that is not a JSON object reads as nothing with a log line, so the
// caller keeps its defaults.
#include <optional>
#include <string>

#include "engine/data/Json.h"

namespace castra {

class DeveloperFile {
 public:
  static std::string PathOf(const std::string& fileName);
  static bool Exists(const std::string& path);
  static std::optional<engine::JsonValue> ReadObject(const std::string& path);
  static bool Write(const std::string& path, const engine::JsonValue& value);
};

}  // namespace castra
