#pragma once
// What is new in one version: the translation keys of its lines, in display order. Read
// from the data asset "Changelogs/Changelog<major>.<minor>.<micro>".
#include <optional>
#include <string>
#include <vector>

namespace castra {

struct ChangelogData {
  std::vector<std::string> whatsNewKeys;

  // The changelog of `version`; none when the asset is missing or unreadable.
  static std::optional<ChangelogData> Load(const std::string& version);
};

}  // namespace castra
