#pragma once
// Whole-file reads and crash-safe writes for the game's own files (cloud snapshots).
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
 public:
  static std::optional<std::string> Read(const std::string& path);
  // Writes a temporary file beside `path`, flushes it to the disk, then renames it over
  // `path`: a crash leaves the old file or the new one, never half of one.
  static bool WriteAtomically(const std::string& path, const std::string& text);
  static bool Remove(const std::string& path);
  // Removes the temporary files that writes cut short (the writing process was killed)
  // left in `folder`: those of a process that no longer runs. Returns how many went.
  static int RemoveStaleTemporaries(const std::string& folder);
  static bool EnsureFolder(const std::string& folder);
  // The names (not paths) of the regular files in `folder`, sorted.
  static std::vector<std::string> List(const std::string& folder);
};

}  // namespace engine
