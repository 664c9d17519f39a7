/*
 * Looks up texts by key in per-language tables, all kept in one process-wide state. A look-up
 * passes through Find to Load, which reads a table at its first use and remembers success and
 * failure alike, so a table is tried once until Reset. Get falls back from the current language to
 * English and then to the key. SetLanguage resolves a code or name, loads the table before
 * switching to it, and then calls the listeners.
 */
#include "engine/i18n/Localization.h"

#include <cctype>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Json.h"

namespace engine {

namespace {
constexpr const char* kFolder = "Localization/";
constexpr const char* kCodesPath = "Localization/Languages";

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string current = Localization::kDefaultLanguage;
  std::map<std::string, Table> tables;  // loaded ones
  std::set<std::string> failed;         // tables that could not be loaded (logged once)
  std::set<std::string> loggedKeys;     // "<language>\n<key>" logged once
  bool codesLoaded = false;
  std::map<std::string, std::string> codes;  // code -> table name
  struct Listener {
    int id;
    std::function<void(const std::string&)> fn;
  };
  std::vector<Listener> listeners;
  int nextId = 1;
};
State& S() {
  static State s;
  return s;
}

// Table names are plain words: they must not reach outside the folder.
bool PlainName(const std::string& n) {
  if (n.empty() || n.size() > 64) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// Opens one level of sections: {"MENU": {"play": "Go"}} gives "MENU/play" = "Go". An object inside
// a named section meets a prefix that is not empty, so it is logged and skipped. If the flat and
// the nested form give the same key, the one visited later wins.
void Flatten(const JsonValue& j, const std::string& prefix, const std::string& file, Table& out) {
  for (const auto& [k, v] : j.members()) {
    std::string key = prefix.empty() ? k : prefix + "/" + k;
    if (v.IsString())
      out[key] = v.AsString();
    else if (v.IsObject() && prefix.empty())
      Flatten(v, key, file, out);
    else
      Log::Error("LOCALIZATION - " + file + " /" + key + ": expected a text; the key is left out");
  }
}

// Returns null once a table has failed. A returned pointer stays good while other languages load,
// because a std::map does not move its elements; Reset ends it.
const Table* Load(const std::string& language) {
  State& s = S();
  if (auto it = s.tables.find(language); it != s.tables.end()) return &it->second;
  // Find comes here at each look-up, so without this set a missing table would be searched for and
  // logged every time.
  if (s.failed.count(language)) return nullptr;
  auto fail = [&](const std::string& why) -> const Table* {
    s.failed.insert(language);
    Log::Error("LOCALIZATION - " + why);
    return nullptr;
  };
  if (!PlainName(language)) return fail("'" + language + "' is not a language name");
  const std::string path = std::string(kFolder) + language;
  const std::string file = Resources::Resolve(path);
  if (file.empty()) return fail("no table for " + language + " (" + path + ".json)");
  auto text = Resources::LoadText(path);
  if (!text) return fail("can't read " + file);
  auto j = JsonValue::Parse(*text);
  if (!j || !j->IsObject()) return fail(file + ": not a JSON object of texts");
  Table t;
  Flatten(*j, "", file, t);
  return &(s.tables[language] = std::move(t));
}

void LoadCodes() {
  State& s = S();
  // Set before reading, so that a missing or malformed file is not tried again at each call.
  s.codesLoaded = true;
  if (!Resources::Exists(kCodesPath)) return;
  auto text = Resources::LoadText(kCodesPath);
  if (!text) return;
  auto j = JsonValue::Parse(*text);
  if (!j || !j->IsObject()) {
    Log::Error("LOCALIZATION - " + Resources::Resolve(kCodesPath) + ": not a JSON object of codes");
    return;
  }
  for (const auto& [code, name] : j->members())
    if (name.IsString()) s.codes[code] = name.AsString();
}

// insert reports true only for a pair not seen before. A table name cannot hold a newline, so two
// different pairs never share an entry.
void LogOnce(const std::string& language, const std::string& key, const std::string& line) {
  if (S().loggedKeys.insert(language + "\n" + key).second) Log::Warning("LOCALIZATION - " + line);
}

// An empty text counts as found; only an absent key or table gives null.
const std::string* Find(const std::string& language, const std::string& key) {
  const Table* t = Load(language);
  if (!t) return nullptr;
  auto it = t->find(key);
  return it != t->end() ? &it->second : nullptr;
}
}  // namespace

std::string Localization::Get(const std::string& key) {
  State& s = S();
  if (const std::string* v = Find(s.current, key)) return *v;
  // With English current, a second look-up would only repeat the first.
  if (s.current != kDefaultLanguage) {
    if (const std::string* v = Find(kDefaultLanguage, key)) {
      LogOnce(s.current, key, "'" + key + "' has no " + s.current + " text; using English");
      return *v;
    }
  }
  // Filed under English whatever the current language is, so a key missing everywhere is logged
  // once and not again after a language change.
  LogOnce(kDefaultLanguage, key, "no text for '" + key + "'");
  return key;
}

std::string Localization::Get(const std::string& key, std::initializer_list<std::string> args) {
  return Format(Get(key), std::vector<std::string>(args));
}

std::string Localization::Get(const std::string& key, const std::vector<std::string>& args) {
  return Format(Get(key), args);
}

bool Localization::Has(const std::string& key) {
  return Find(S().current, key) || Find(kDefaultLanguage, key);
}

// Works in one pass, so braces inside an inserted argument are not replaced in turn. "{0} of {1}"
// with "3" and "5" gives "3 of 5", while "{2}" with the same two stays as written.
std::string Localization::Format(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t j = i + 1;
      size_t n = 0;
      bool digits = false;
      // Reads three digits at most, which keeps n from overflowing: "{1000}" stops before its last
      // 0, finds no closing brace there and is copied unchanged.
      while (j < text.size() && j < i + 4 && std::isdigit(static_cast<unsigned char>(text[j]))) {
        n = n * 10 + static_cast<size_t>(text[j] - '0');
        ++j;
        digits = true;
      }
      if (digits && j < text.size() && text[j] == '}' && n < args.size()) {
        out += args[n];
        // Leaves i on the closing brace; the loop's own step then passes it.
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A listed code wins over a listed table name, and a table that is not listed is still accepted if
// its file exists.
std::string Localization::LanguageForCode(const std::string& code) {
  State& s = S();
  if (!s.codesLoaded) LoadCodes();
  if (auto it = s.codes.find(code); it != s.codes.end()) return it->second;
  for (auto& [c, name] : s.codes)
    if (name == code) return name;
  return PlainName(code) && Resources::Exists(std::string(kFolder) + code) ? code : std::string{};
}

// English is taken as the fallback without checking its own table, so it can be in force with no
// texts; Get then returns the keys.
std::string Localization::SetLanguage(const std::string& languageOrCode) {
  State& s = S();
  std::string name = LanguageForCode(languageOrCode);
  if (name.empty()) {
    Log::Error("LOCALIZATION - unknown language '" + languageOrCode + "'; using English");
    name = kDefaultLanguage;
  } else if (!Load(name)) {
    Log::Error("LOCALIZATION - " + name + " could not be loaded; using English");
    name = kDefaultLanguage;
  }
  if (name != s.current) {
    s.current = name;
    // The name is already switched, so a listener that asks for a text gets the new language. As
    // the round runs over a copy, a listener removed during it is still called, and one added
    // during it first hears the next change.
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& l : listeners) l.fn(s.current);
  }
  return s.current;
}

// Refers to the live state: the string changes with the language, so copy it to compare later.
const std::string& Localization::CurrentLanguage() { return S().current; }

std::string Localization::CurrentLanguageCode() {
  State& s = S();
  if (!s.codesLoaded) LoadCodes();
  // The map is sorted by code, so of several codes for one table the first in order is returned:
  // "en" before "en-GB".
  for (auto& [code, name] : s.codes)
    if (name == s.current) return code;
  return {};
}

int Localization::AddLanguageChangedListener(std::function<void(const std::string&)> fn) {
  State& s = S();
  s.listeners.push_back({s.nextId, std::move(fn)});
  return s.nextId++;
}

void Localization::RemoveLanguageChangedListener(int id) {
  std::erase_if(S().listeners, [&](const State::Listener& l) { return l.id == id; });
}

// Also restarts listener ids at 1, so an id kept from before can match a new listener.
void Localization::Reset() { S() = State{}; }

}  // namespace engine
