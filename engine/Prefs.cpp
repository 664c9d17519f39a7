#include "engine/Prefs.h"

#include <map>
#include <variant>

#include "engine/Log.h"

// Memory-only store for now; the SQLite file backing joins it behind the same calls.
namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;
struct Store {
  std::map<std::string, Value> values;
  size_t pending = 0;
};
Store& S() {
  static Store s;
  return s;
}
}  // namespace

int Prefs::GetInt(const std::string& key, int def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}
float Prefs::GetFloat(const std::string& key, float def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}
std::string Prefs::GetString(const std::string& key, const std::string& def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}
void Prefs::SetInt(const std::string& key, int v) { S().values[key] = v; ++S().pending; }
void Prefs::SetFloat(const std::string& key, float v) { S().values[key] = v; ++S().pending; }
void Prefs::SetString(const std::string& key, const std::string& v) { S().values[key] = v; ++S().pending; }
bool Prefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }
PrefKind Prefs::KindOf(const std::string& key) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return PrefKind::None;
  return it->second.index() == 0 ? PrefKind::Int : it->second.index() == 1 ? PrefKind::Float : PrefKind::String;
}
void Prefs::DeleteKey(const std::string& key) { S().values.erase(key); ++S().pending; }
void Prefs::DeleteAll() { S().values.clear(); ++S().pending; }
bool Prefs::Save() { S().pending = 0; return true; }
size_t Prefs::PendingChanges() { return S().pending; }
size_t Prefs::Count() { return S().values.size(); }
void Prefs::UseMemoryStore() { S() = Store{}; }
bool Prefs::OpenFolder(const std::string&) { S() = Store{}; return true; }
bool Prefs::OpenDefault() { S() = Store{}; return true; }
std::string Prefs::FilePath() { return {}; }
void Prefs::Close() { Save(); }

}  // namespace engine
