#include "engine/desktop/Looks.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Json.h"

namespace engine {

namespace {

constexpr const char* kSpriteTable = "Desktop/Sprites";

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace

Color HashColor(const std::string& sprite) {
  uint32_t h = Hash(sprite);
  return {0.35f + 0.5f * ((h & 0xFF) / 255.0f), 0.35f + 0.5f * (((h >> 8) & 0xFF) / 255.0f),
          0.35f + 0.5f * (((h >> 16) & 0xFF) / 255.0f), 1};
}

const Look& SpriteTable::Find(const std::string& sprite) {
  if (!loaded_) Load();
  auto it = cache_.find(sprite);
  if (it != cache_.end()) return it->second;
  Look look{HashColor(sprite), {}};
  size_t best = 0;
  bool found = false;
  for (const auto& [prefix, l] : byPrefix_)
    if (sprite.compare(0, prefix.size(), prefix) == 0 && (!found || prefix.size() >= best)) {
      look = l;
      best = prefix.size();
      found = true;
    }
  return cache_.emplace(sprite, look).first->second;
}

void SpriteTable::Load() {
  loaded_ = true;
  if (!Resources::Exists(kSpriteTable)) return;
  auto text = Resources::LoadText(kSpriteTable);
  if (!text) return;
  std::string error;
  auto json = JsonValue::Parse(*text, &error);
  if (!json || !json->IsObject()) {
    Log::Error("DESKTOP - " + Resources::Resolve(kSpriteTable) + ": not an object of sprite looks (" + error +
               "); pictures get colours of their own");
    return;
  }
  for (const auto& [id, v] : json->members()) {
    if (!v.IsObject()) continue;
    Look l;
    const JsonValue& c = v["color"];
    if (c.IsArray() && c.size() >= 3) l.color = {c[0].AsFloat(1), c[1].AsFloat(1), c[2].AsFloat(1), 1};
    else l.color = HashColor(id);
    l.glyph = v["glyph"].AsString();
    byPrefix_[id] = l;
  }
}

}  // namespace engine
