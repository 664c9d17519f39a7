/*
 * Feeds the default offer settings from a text resource into RemoteConfigTable, which does the
 * decoding. EnsureLoaded guards that load with a process-wide flag, while Apply can be called
 * again with newer values.
 */
#include "state/OfferPackTable.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Json.h"
#include "state/RemoteConfigTable.h"

namespace castra {

void OfferPackTable::Apply(const engine::JsonValue& values) {
  RemoteConfigTable::Values v;
  for (const auto& [key, value] : values.members()) v.emplace(key, value);
  RemoteConfigTable::ApplyOffers(v);
}

bool OfferPackTable::LoadDefaults() {
  std::optional<std::string> text = engine::Resources::LoadText(DEFAULTS_PATH);
  if (!text) return false;
  std::string error;
  std::optional<engine::JsonValue> v = engine::JsonValue::Parse(*text, &error);
  if (!v || !v->IsObject()) {
    // The parser's message accompanies a syntax error; valid JSON of another kind, such as a list,
    // is refused here too.
    engine::Log::Error(std::string("OFFER - ") + DEFAULTS_PATH + " is not a JSON object (" + error + ")");
    return false;
  }
  Apply(*v);
  return true;
}

void OfferPackTable::EnsureLoaded() {
  if (loaded) return;
  loaded = true;  // a missing resource is reported once
  LoadDefaults();
}

}  // namespace castra
