/*
 * Finds a clip's length by name: an override first, then the table, which is read from disk by the
 * first Load that needs it, then kDefaultLength. Overrides and table sit in one static object
 * shared by every world, and no lock guards it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Json.h"

namespace engine {

namespace {
constexpr const char* kLengthsPath = "Audio/ClipLengths";

struct Lengths {
  bool loaded = false;
  std::map<std::string, float> table;
  std::map<std::string, float> overrides;
};
Lengths& L() {
  static Lengths l;
  return l;
}

void LoadTable() {
  Lengths& l = L();
  // Set before the file is read, so a missing or malformed table is tried and logged once, not at
  // each Load.
  l.loaded = true;
  if (!Resources::Exists(kLengthsPath)) return;  // optional: every clip is 1 s
  auto text = Resources::LoadText(kLengthsPath);
  if (!text) return;
  const std::string file = Resources::Resolve(kLengthsPath);
  auto j = JsonValue::Parse(*text);
  if (!j || !j->IsObject()) {
    Log::Error("AUDIO - " + file + ": not a JSON object of clip lengths; every clip lasts 1 s");
    return;
  }
  for (const auto& [name, v] : j->members()) {
    if (!v.IsNumber() || !std::isfinite(v.AsDouble()) || v.AsDouble() < 0) {
      Log::Error("AUDIO - " + file + " /" + name + ": expected a length in seconds; using 1");
      continue;
    }
    l.table[name] = v.AsFloat();
  }
}
}  // namespace

AudioClip AudioClip::Load(const std::string& name) {
  if (name.empty()) return {};
  Lengths& l = L();
  if (auto it = l.overrides.find(name); it != l.overrides.end()) return {name, it->second};
  if (!l.loaded) LoadTable();
  auto it = l.table.find(name);
  return {name, it != l.table.end() ? it->second : kDefaultLength};
}

void AudioClip::SetLength(const std::string& name, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return;
  // Kept apart from the table, so reading the table later can't overwrite it. Clips loaded earlier
  // keep the length they copied.
  L().overrides[name] = seconds;
}

void AudioClip::ResetLengths() { L() = Lengths{}; }

}  // namespace engine
