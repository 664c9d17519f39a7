#pragma once
// The preferences store: typed int, float and string values by key. Writes go to memory;
// Save() commits every pending change in one SQLite transaction, so a crash loses at most
// what was not yet saved and never leaves half a save. A missing file starts empty; a
// corrupt one is moved aside with a log line and the game starts fresh.
//
// Reads of a key stored with another type give the caller's default, as a missing key does.
// Floats come back bit for bit. A stored row of the wrong shape reads as absent (logged) and
// stays in the file until its key is written again. Game thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefKind { None, Int, Float, String };

class Prefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, const std::string& def = "");
  static void SetInt(std::string_view key, int v);
  static void SetFloat(std::string_view key, float v);
  static void SetString(std::string_view key, const std::string& v);
  static bool HasKey(std::string_view key);
  static PrefKind KindOf(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits pending changes; false (logged) when the file could not be written, in which
  // case the changes stay pending for the next Save.
  static bool Save();
  static size_t PendingChanges();
  // While one is open, Save() commits nothing and answers true: steps that each save reach
  // the file together, in the Save their owner makes once the hold is gone (a purchase's
  // grant and the mark that it was granted). Holds nest; Close still commits.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };
  static size_t Count();
  // Every key held, in order (pending writes included).
  static std::vector<std::string> Keys();

  // Backing: an in-memory store (tests), or the SQLite file prefs.sqlite3 in `folder`
  // (the data folder by default). Opening replaces what was in memory.
  static void UseMemoryStore();
  static bool OpenFolder(const std::string& folder);
  static bool OpenDefault();  // Paths::DataFolder()
  static std::string FilePath();  // empty for the memory store
  static void Close();            // saves first
};

}  // namespace engine
