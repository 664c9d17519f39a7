/*
 * Appends the version text to the asset path and checks that the asset exists before loading it;
 * the key list has an empty fallback.
 */
#include "state/ChangelogData.h"

#include "engine/Resources.h"
#include "engine/data/DataFile.h"

namespace castra {

std::optional<ChangelogData> ChangelogData::Load(const std::string& version) {
  const std::string path = "Changelogs/Changelog" + version;
  if (!engine::Resources::Exists(path)) return std::nullopt;
  engine::DataFile f = engine::DataFile::Load(path);
  if (!f.ok()) return std::nullopt;
  ChangelogData d;
  d.whatsNewKeys = f.Strings("whatsNewKeys", {});
  return d;
}

}  // namespace castra
