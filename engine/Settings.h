#pragma once
// The installation's settings: addresses, keys, the cloud folder, the HTTP limits. They
// live in "settings.json" in the data folder, never in source; an environment variable
// CASTRA_<NAME> (the key upper-cased) overrides a value, which is how tests point the game
// at their own servers. Values are texts; a missing or unreadable file means no settings.
// Never log a value: some are secrets.
#include <optional>
#include <string>

namespace engine {

class Settings {
 public:
  // The value of `key`: the environment override, then the file; nullopt when neither.
  static std::optional<std::string> Get(const std::string& key);
  static std::string GetOr(const std::string& key, const std::string& def);
  static double GetNumber(const std::string& key, double def);
  // A number within [min, max]; anything else (not a number, "inf", out of range) is
  // refused with a line and gives `def`.
  static double GetNumber(const std::string& key, double def, double min, double max);
  // A text setting: a number or a true/false in the file is refused with a line and gives
  // `def`, where the text it would read as would be taken for a name (a folder "5").
  static std::string GetText(const std::string& key, const std::string& def);
  // Set in this process (tests); wins over the environment and the file.
  static void Set(const std::string& key, const std::string& value);
  static void Clear(const std::string& key);
  // Writes `key` into settings.json (kept for later runs), leaving every other member as it
  // was. False, and nothing written, when the file exists but is not a JSON object: it is
  // the player's to mend, not ours to replace.
  static bool Write(const std::string& key, const std::string& value);
  // Forgets what was read and set, so the next Get reads the file again.
  static void Reload();
};

}  // namespace engine
