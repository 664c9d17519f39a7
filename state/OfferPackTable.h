#pragma once
// The offer packs and their settings, copied into ConfigPrefsController from a set of
// remote-configuration values: first from the local defaults resource, again whenever
// remote values arrive (the same decoding serves both).
namespace engine {
class JsonValue;
}

namespace castra {

class OfferPackTable {
 public:
  static constexpr const char* DEFAULTS_PATH = "Data/RemoteConfigDefaults";

  // Reads "offerspacks_enabled", "offer_packs_amount", "offer_pack_1".. (a JSON text or
  // an object), "offer_pack_popup_min_wave", "offer_pack_popup_interval",
  // "variable_offer_pack_time" and "currency_not_float" from `values` as the defaults file
  // is read (RemoteConfigTable); a key that is absent keeps its current value, one that is
  // refused is logged and kept.
  static void Apply(const engine::JsonValue& values);
  // Apply of the local defaults; false (logged) when the resource is missing or broken.
  static bool LoadDefaults();
  // Loads the defaults once per process, unless remote values came first.
  static void EnsureLoaded();
  static inline bool loaded = false;
};

}  // namespace castra
