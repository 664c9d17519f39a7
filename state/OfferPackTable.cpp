#include "state/OfferPackTable.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Json.h"
#include "state/ConfigPrefsController.h"

namespace castra {

namespace {

using C = ConfigPrefsController;

void Wrong(const std::string& key, const engine::JsonValue& v, const char* want) {
  engine::Log::Error("OFFER - remote value " + key + " = " + v.Dump() + " is not " + want + "; kept as it was");
}

void ReadInt(const engine::JsonValue& values, const std::string& key, int& out) {
  const engine::JsonValue* v = values.Find(key);
  if (!v) return;
  const double d = v->AsDouble(0);
  if (v->IsNumber() && d >= -2147483648.0 && d <= 2147483647.0) out = static_cast<int>(d);
  else Wrong(key, *v, "a whole number");
}

}  // namespace

void OfferPackTable::Apply(const engine::JsonValue& values) {
  loaded = true;
  if (const auto* v = values.Find("offerspacks_enabled")) {
    if (v->IsBool()) C::offerspacks_enabled = v->AsBool();
    else Wrong("offerspacks_enabled", *v, "true or false");
  }
  ReadInt(values, "offer_pack_popup_min_wave", C::offerPackMinWave);
  ReadInt(values, "offer_pack_popup_interval", C::offerPackInterval);
  ReadInt(values, "variable_offer_pack_time", C::variableOfferPackTime);
  if (const auto* v = values.Find("currency_not_float")) {
    if (v->IsString()) C::currencyNotFloat = v->AsString();
    else Wrong("currency_not_float", *v, "a text");
  }
  if (!values.Has("offer_packs_amount")) return;
  int amount = C::amountOfOfferPacks;
  ReadInt(values, "offer_packs_amount", amount);
  if (amount < 0 || amount > kMaxPacks) {
    engine::Log::Error("OFFER - offer_packs_amount " + std::to_string(amount) + " is outside 0.." +
                       std::to_string(kMaxPacks) + "; clamped");
    amount = std::clamp(amount, 0, kMaxPacks);
  }
  std::vector<OfferPackDefinition> packs(static_cast<size_t>(amount));
  for (int n = 1; n <= amount; ++n) {
    const std::string key = "offer_pack_" + std::to_string(n);
    OfferPackDefinition& pack = packs[static_cast<size_t>(n - 1)];
    const engine::JsonValue* v = values.Find(key);
    if (!v) engine::Log::Error("OFFER - " + key + " is missing; the pack is disabled");
    else if (v->IsString()) OfferPackDefinition::DecodeFromJson(key, v->AsString(), pack);
    else OfferPackDefinition::DecodeFromJsonValue(key, *v, pack);
  }
  C::amountOfOfferPacks = amount;
  C::offerPacks = std::move(packs);
}

bool OfferPackTable::LoadDefaults() {
  std::optional<std::string> text = engine::Resources::LoadText(DEFAULTS_PATH);
  if (!text) return false;
  std::string error;
  std::optional<engine::JsonValue> v = engine::JsonValue::Parse(*text, &error);
  if (!v || !v->IsObject()) {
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
