#include "engine/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::string> file;
  std::map<std::string, std::string> set;
};

State& S() {
  static State s;
  return s;
}

void LoadFile(State& s) {
  s.loaded = true;
  s.file.clear();
  const std::string path = Paths::DataFolder() + "/settings.json";
  std::ifstream in(path);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("SETTINGS - " + path + ": not a JSON object; no settings are used");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string())
      s.file[it.key()] = it.value().get<std::string>();
    else if (it.value().is_number() || it.value().is_boolean())
      s.file[it.key()] = it.value().dump();
    else
      Log::Warning("SETTINGS - " + path + " /" + it.key() + ": expected a text or a number; ignored");
  }
}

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
  if (r.ec != std::errc() || r.ptr != v->data() + v->size()) {
    Log::Warning("SETTINGS - " + key + ": expected a number; using the default");
    return def;
  }
  return out;
}

void Settings::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(S().mutex);
  S().set[key] = value;
}

void Settings::Clear(const std::string& key) {
  std::lock_guard lock(S().mutex);
  S().set.erase(key);
}

bool Settings::Write(const std::string& key, const std::string& value) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const std::string path = Paths::DataFolder() + "/settings.json";
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (std::optional<std::string> text = Files::Read(path)) {
    j = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      Log::Error("SETTINGS - " + path + ": not a JSON object; " + key + " is not written");
      return false;
    }
  }
  j[key] = value;
  if (!Files::WriteAtomically(path, j.dump(2) + "\n")) {
    Log::Error("SETTINGS - " + path + ": cannot be written; " + key + " is kept for this run only");
    s.set[key] = value;
    return false;
  }
  if (!s.loaded) LoadFile(s);
  s.file[key] = value;
  return true;
}

void Settings::Reload() {
  std::lock_guard lock(S().mutex);
  S().set.clear();
  S().loaded = false;
}

}  // namespace engine
