#pragma once
// The game's texts by key ("SECTION/key") in the current language. Tables are
// data/Localization/<Language>.json: a JSON object of "SECTION/key": "text" pairs (a nested
// {"SECTION": {"key": "text"}} form is read too). Languages are named by their table
// ("English") or by a code listed in data/Localization/Languages.json ({"en": "English"}).
//
// Fallbacks, each logged once: a key missing from the current language takes the English
// text; a key missing from English too returns the key itself. A missing or malformed table
// leaves English in force. The language is process-wide and lives as long as the process.
// Main thread only.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Localization {
 public:
  static constexpr const char* kDefaultLanguage = "English";

  // The text of `key`, with "{0}", "{1}"... replaced by `args` (a missing argument's
  // placeholder stays as written).
  static std::string Get(const std::string& key);
  static std::string Get(const std::string& key, std::initializer_list<std::string> args);
  static std::string Get(const std::string& key, const std::vector<std::string>& args);
  // True when the current language or English has the key.
  static bool Has(const std::string& key);
  // Substitution alone.
  static std::string Format(const std::string& text, const std::vector<std::string>& args);

  // Sets the language by table name or code; returns the table name in force (English
  // when the asked one could not be loaded). Listeners hear every change of the name.
  static std::string SetLanguage(const std::string& languageOrCode);
  static const std::string& CurrentLanguage();
  // The code of the current language from Languages.json ("en"), empty when it has none.
  static std::string CurrentLanguageCode();
  // The table name for a code or name, empty when unknown.
  static std::string LanguageForCode(const std::string& code);

  static int AddLanguageChangedListener(std::function<void(const std::string& language)> fn);
  static void RemoveLanguageChangedListener(int id);

  // Forgets the tables, the logged keys, the listeners, and goes back to English (tests).
  static void Reset();
};

}  // namespace engine
