/*
 * Answers settings from three layers: values set in the process, then environment variables, then
 * a copy of settings.json read on first need. One mutex guards the state shared by all of them.
 * Reads parse the file as JSON into a map, while Write edits the file's original text by locating
 * member spans, so the player's layout and unrelated members survive. After a successful write the
 * copy in memory is updated to match.
 */
#include "engine/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/data/Json.h"

namespace engine {
namespace {

// `set` is kept apart from `file` because it outranks the environment, which in turn outranks the
// file. Hold `mutex` for any access.
struct State {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::string> file;
  std::set<std::string> fileNotText;  // the file's numbers and true/false
  std::map<std::string, std::string> set;
};

State& S() {
  static State s;
  return s;
}

// The caller holds the mutex. `loaded` is set before anything can fail, so a missing or malformed
// file is not tried again at each Get, only after Reload.
void LoadFile(State& s) {
  s.loaded = true;
  s.file.clear();
  s.fileNotText.clear();
  const std::string path = Paths::DataFolder() + "/settings.json";
  std::ifstream in(path);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<JsonValue> j = JsonValue::Parse(text.str(), &error);
  if (!j || !j->IsObject()) {
    Log::Error("SETTINGS - " + path + ": not a JSON object" + (j ? "" : " (" + error + ")") + "; no settings are used");
    return;
  }
  for (const auto& [name, value] : j->members()) {
    if (value.IsString()) {
      s.file[name] = value.AsString();
    } else if (value.IsNumber() || value.IsBool()) {
      // Numbers and booleans are kept as their JSON text, which GetNumber can parse later; the
      // name is noted so that GetText can refuse it.
      s.file[name] = value.Dump();
      s.fileNotText.insert(name);
    } else {
      Log::Warning("SETTINGS - " + path + " /" + name + ": expected a text or a number; ignored");
    }
  }
}

// The top-level members of a text already read as a JSON object: each name, and where its
// value starts and ends, found without descending into the values.
struct MemberSpan {
  std::string name;
  size_t begin, end;
};

size_t SkipSpace(const std::string& t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  return i;
}

// Just past the string that starts at `i`.
size_t StringEnd(const std::string& t, size_t i) {
  for (++i; i < t.size(); ++i) {
    // An escaped character is stepped over, so \" does not end the string.
    if (t[i] == '\\')
      ++i;
    else if (t[i] == '"')
      return i + 1;
  }
  return t.size();
}

// Relies on the text having parsed as JSON, so brackets are known to match and a single depth
// count serves both kinds.
size_t ValueEnd(const std::string& t, size_t i) {
  if (t[i] == '"') return StringEnd(t, i);
  if (t[i] == '{' || t[i] == '[') {
    size_t depth = 0;
    for (; i < t.size(); ++i) {
      const char c = t[i];
      if (c == '"') {
        // StringEnd gives the position past the quote; one is taken off because the loop adds it
        // back. Brackets inside strings are thereby never counted: in ["]"] the depth goes 1, then
        // 0 at the last bracket.
        i = StringEnd(t, i) - 1;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return i + 1;
      }
    }
    return t.size();
  }
  while (i < t.size() && t[i] != ',' && t[i] != '}' && SkipSpace(t, i) == i) ++i;
  return i;
}

// `close` is where the object's closing brace is.
std::vector<MemberSpan> TopMembers(const std::string& t, size_t& close) {
  std::vector<MemberSpan> out;
  // A UTF-8 byte order mark takes three bytes before the opening brace.
  size_t i = t.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  i = SkipSpace(t, i) + 1;  // past "{"
  for (;;) {
    i = SkipSpace(t, i);
    if (i >= t.size() || t[i] == '}') break;
    const size_t nameEnd = StringEnd(t, i);
    const std::optional<JsonValue> name = JsonValue::Parse(t.substr(i, nameEnd - i));
    i = SkipSpace(t, SkipSpace(t, nameEnd) + 1);  // past ":"
    const size_t end = ValueEnd(t, i);
    out.push_back({name ? name->AsString() : std::string(), i, end});
    i = SkipSpace(t, end);
    if (i >= t.size() || t[i] != ',') break;
    ++i;
  }
  close = i;
  return out;
}

// The file's text with `key` set to `value`: every other member is kept as it was written,
// byte for byte, so a write costs what the file holds and never grows what it keeps.
std::string WithMember(const std::string& text, const std::string& key, const std::string& value) {
  const std::string quoted = JsonValue(value).Dump();
  size_t close = 0;
  const std::vector<MemberSpan> members = TopMembers(text, close);
  std::string out;
  out.reserve(text.size() + key.size() + quoted.size() + 16);
  size_t copied = 0;
  bool found = false;
  for (const MemberSpan& m : members) {
    // Each member with this name is replaced, so a file with duplicates ends up with the new value
    // in all of them.
    if (m.name != key) continue;
    out.append(text, copied, m.begin - copied);
    out += quoted;
    copied = m.end;
    found = true;
  }
  if (!found) {
    // A new member goes right after the last value, or before the closing brace of an empty
    // object. Adding b = 2 to {"a": 1} puts a comma, a new line and "b": "2" between the 1 and the
    // brace.
    const size_t at = members.empty() ? close : members.back().end;
    out.append(text, copied, at - copied);
    out += std::string(members.empty() ? "\n  " : ",\n  ") + JsonValue(key).Dump() + ": " + quoted;
    if (members.empty()) out += "\n";
    copied = at;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// Characters other than letters and digits become underscores, so "http.limit" reads
// CASTRA_HTTP_LIMIT, and "a.b" and "a_b" share one variable.
std::string EnvName(const std::string& key) {
  std::string n = "CASTRA_";
  for (char c : key) n += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
  return n;
}

}  // namespace

std::optional<std::string> Settings::Get(const std::string& key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (auto it = s.set.find(key); it != s.set.end()) return it->second;
  // A variable that is set but empty still counts as an override.
  if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
  if (!s.loaded) LoadFile(s);
  if (auto it = s.file.find(key); it != s.file.end()) return it->second;
  return std::nullopt;
}

std::string Settings::GetOr(const std::string& key, const std::string& def) { return Get(key).value_or(def); }

double Settings::GetNumber(const std::string& key, double def) {
  auto v = Get(key);
  if (!v) return def;
  double out = 0;
  auto r = std::from_chars(v->data(), v->data() + v->size(), out);
  // The whole text must be a number: "12ms" stops at the m and gives the default, and so does a
  // leading space.
  if (r.ec != std::errc() || r.ptr != v->data() + v->size()) {
    Log::Warning("SETTINGS - " + key + ": expected a number; using the default");
    return def;
  }
  return out;
}

double Settings::GetNumber(const std::string& key, double def, double min, double max) {
  const double v = GetNumber(key, def);
  // from_chars accepts "inf" and "nan", hence the finite check. `def` passes through here too, so
  // choose one within the range to avoid a warning for an absent key.
  if (std::isfinite(v) && v >= min && v <= max) return v;
  char range[64];
  std::snprintf(range, sizeof range, "from %g to %g", min, max);
  Log::Warning("SETTINGS - " + key + ": expected a number " + range + "; using the default");
  return def;
}

std::string Settings::GetText(const std::string& key, const std::string& def) {
  State& s = S();
  std::unique_lock lock(s.mutex);
  // Only a value that would come from the file can be a non-text; one from Set or the environment
  // is already text and hides the file's.
  const bool fromFile = !s.set.count(key) && !std::getenv(EnvName(key).c_str());
  if (fromFile && !s.loaded) LoadFile(s);
  const bool notText = fromFile && s.fileNotText.count(key);
  // GetOr takes the same mutex, which is not recursive, so holding it any longer would deadlock.
  lock.unlock();
  if (notText) {
    Log::Warning("SETTINGS - " + key + ": expected a text, not a number; using the default");
    return def;
  }
  return GetOr(key, def);
}

void Settings::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(S().mutex);
  S().set[key] = value;
}

void Settings::Clear(const std::string& key) {
  std::lock_guard lock(S().mutex);
  S().set.erase(key);
}

// The mutex is held from reading the file to replacing it, so two threads writing different keys
// cannot lose one another's change.
bool Settings::Write(const std::string& key, const std::string& value) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const std::string path = Paths::DataFolder() + "/settings.json";
  std::string written = "{\n  " + JsonValue(key).Dump() + ": " + JsonValue(value).Dump() + "\n}\n";
  if (std::optional<std::string> text = Files::Read(path)) {
    std::string error;
    const std::optional<JsonValue> j = JsonValue::Parse(*text, &error);
    if (!j || !j->IsObject()) {
      Log::Error("SETTINGS - " + path + ": not a JSON object" + (j ? "" : " (" + error + ")") + "; " + key +
                 " is not written");
      return false;
    }
    written = WithMember(*text, key, value);
  }
  if (!Files::WriteAtomically(path, written)) {
    Log::Error("SETTINGS - " + path + ": cannot be written; " + key + " is kept for this run only");
    // Stored as a process override, so Get returns the new value until Clear or Reload drops it.
    s.set[key] = value;
    return false;
  }
  if (!s.loaded) LoadFile(s);
  // Only the file layer changes: an earlier Set or an environment variable still wins in Get.
  s.file[key] = value;
  // The member is now a text, so GetText must stop refusing it.
  s.fileNotText.erase(key);
  return true;
}

// Also drops values kept by a failed Write. The file itself is read later, by the first call that
// needs it.
void Settings::Reload() {
  std::lock_guard lock(S().mutex);
  S().set.clear();
  S().loaded = false;
}

}  // namespace engine
