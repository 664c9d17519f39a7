/*
 * Copies named remote values, from the defaults file or from the service, into the static settings
 * that the game reads. An ordered list of keys drives the work: each key is found in one table,
 * which gives the kind of value and the address to write, and the value is checked and converted
 * before it is stored. Offer packs are rebuilt as a whole list when the order reaches their
 * placeholder, so the amount of packs has to be copied before them. A refused value is logged and
 * counted while its setting keeps what it had, so one bad value does not stop the rest.
 */
#include "state/RemoteConfigTable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Log.h"
#include "state/ConfigPrefsController.h"
#include "state/OfferPackTable.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {

using C = ConfigPrefsController;
using Source = RemoteConfigTable::Source;

// A placeholder in the order lists, not a key looked up among the values. ApplyKeys answers it by
// rebuilding all the packs.
constexpr const char* kPacks = "offer_pack_*";

// The kind selects the check, the conversion and the C++ type behind the target.
enum class Kind { Text, SecureText, Bool, Int, Price, Double, Duration, PackAmount, AdModel };

// The target has lost its type, and CopyOne casts it back by kind alone: std::string for both
// texts, int for Int, Price and PackAmount, float for Duration, double for Double. A new entry
// must pair the right kind with its variable, because the compiler cannot notice a mismatch.
struct Entry {
  const char* key;
  Kind kind;
  void* target;
  // An address (or a secret) never reaches the log, nor the crash reports that carry it.
  bool hidden = false;
};

// Cuts a long dump to 77 characters plus three dots, so the result is never over 80.
std::string Shown(const engine::JsonValue& v) {
  std::string s = v.Dump();
  if (s.size() > 80) s = s.substr(0, 77) + "...";
  return s;
}

// Only logs; counting the refusal is left to the caller. For a hidden entry the value is left out,
// while the key and the reason still appear.
void Refuse(const std::string& key, const engine::JsonValue& v, const std::string& why, bool hidden = false) {
  const std::string shown = hidden ? "" : " = " + Shown(v);
  engine::Log::Error("REMOTE CONFIG - " + key + shown + " refused: " + why + "; the value in force stays");
}

// A whole number as each source reads it; nullopt when it is no 32-bit whole number.
std::optional<int> WholeNumber(const engine::JsonValue& v, Source source, std::string& why) {
  if (!v.IsNumber()) {
    why = "not a number";
    return std::nullopt;
  }
  double d;
  if (source == Source::File) {
    // The file's number passes through single precision, then goes to the nearest whole number,
    // with halves to the even one under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    // Above 16777216 a float can't hold every whole number, so 16777217 becomes 16777216.
    const float f = static_cast<float>(v.AsDouble());
    d = std::nearbyint(static_cast<double>(f));
  } else if (v.IsInteger()) {
    // Whole numbers from the service are compared as 64-bit integers, so an oversized one is
    // refused rather than wrapped.
    const int64_t i = v.AsInt64();
    if (i < INT32_MIN || i > INT32_MAX) {
      why = "outside the 32-bit range";
      return std::nullopt;
    }
    return static_cast<int>(i);
  } else {
    // A fraction from the service is cut toward zero, unlike the file's rounding: 2.9 gives 2 and
    // -2.9 gives -2.
    d = std::trunc(v.AsDouble());
  }
  // This has to come before the range test: NaN fails both comparisons there and would reach the
  // cast to int, which is undefined for it.
  if (!std::isfinite(d)) {
    why = "not a finite number";
    return std::nullopt;
  }
  if (d < static_cast<double>(INT32_MIN) || d > static_cast<double>(INT32_MAX)) {
    why = "outside the 32-bit range";
    return std::nullopt;
  }
  return static_cast<int>(d);
}

// Built on the first call and then shared. The order of the rows matters, because CopyOrder
// derives the copying order of both sources from it.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"time_retriever_http", Kind::Text, &C::TIMERETRIEVER_HTTP, true},
      {"time_retriever_https", Kind::SecureText, &C::TIMERETRIEVER_HTTPS, true},
      {"fallback_http", Kind::Text, &C::FALLBACK_HTTP, true},
      {"fallback_https", Kind::SecureText, &C::FALLBACK_HTTPS, true},
      {"offerspacks_enabled", Kind::Bool, &C::offerspacks_enabled},
      {"store_chestcards0_price", Kind::Price, &C::storePriceChest[0]},
      {"store_chestcards1_price", Kind::Price, &C::storePriceChest[1]},
      {"store_chestcards2_price", Kind::Price, &C::storePriceChest[2]},
      {"store_herobarbarian_price", Kind::Price, &C::store_herobarbarian_price},
      {"store_herogladiator_price", Kind::Price, &C::store_herogladiator_price},
      {"store_heroroman_price", Kind::Price, &C::store_heroroman_price},
      {"store_merc0_price", Kind::Price, &C::storePriceMercenary[0]},
      {"store_merc1_price", Kind::Price, &C::storePriceMercenary[1]},
      {"store_merc2_price", Kind::Price, &C::storePriceMercenary[2]},
      {"store_merc3_price", Kind::Price, &C::storePriceMercenary[3]},
      {"store_merc4_price", Kind::Price, &C::storePriceMercenary[4]},
      {"store_merc5_price", Kind::Price, &C::storePriceMercenary[5]},
      {"store_merc6_price", Kind::Price, &C::storePriceMercenary[6]},
      {"store_merc7_price", Kind::Price, &C::storePriceMercenary[7]},
      {"store_merc8_price", Kind::Price, &C::storePriceMercenary[8]},
      {"ads_video_min_wave", Kind::Int, &C::adsVideoMinWave},
      {"ads_video_money_per_wave", Kind::Double, &C::adsVideoMoneyPerWave},
      {"ads_video_counter_flag", Kind::Int, &C::adsVideoCounterFlag},
      {"tavern_wave_unlock", Kind::Int, &C::tavernWaveUnlockCondition},
      {"offer_duration", Kind::Duration, &C::offerDuration},
      {"offer_waves", Kind::Int, &C::offerWaveFlag},
      {"offer_start", Kind::Int, &C::offerMinWave},
      {"ads_wave_flag", Kind::Int, &C::adsWaveFlag},
      {"unlock_hero", Kind::Int, &C::heroTutorialWaveUnlock},
      {"currency_not_float", Kind::Text, &C::currencyNotFloat},
      {"offer_pack_popup_min_wave", Kind::Int, &C::offerPackMinWave},
      {"offer_pack_popup_interval", Kind::Int, &C::offerPackInterval},
      {"variable_offer_pack_time", Kind::Int, &C::variableOfferPackTime},
      {"offer_packs_amount", Kind::PackAmount, &C::amountOfOfferPacks},
      {"android81_interstitials", Kind::Bool, &C::android81Interstitials},
      {"ads_experiment", Kind::AdModel, &PlayerPrefsController::remoteAdModelToSet},
  };
  return entries;
}

// Returns null for an unknown key. ApplyKeys uses the result directly, so each key in an order
// list, apart from the packs' placeholder, needs a row in the table.
const Entry* FindEntry(const std::string& key) {
  for (const Entry& e : Entries())
    if (key == e.key) return &e;
  return nullptr;
}

// Returns false when the value was refused (a line was written).
bool CopyOne(const Entry& e, const engine::JsonValue& v, Source source) {
  // The reason doubles as the failure flag: while it is empty the value is acceptable, and a break
  // with it filled leads to the refusal at the end.
  std::string why;
  switch (e.kind) {
    case Kind::Text:
    case Kind::SecureText: {
      // An empty text is accepted even for a secure address. The rfind from position 0 is a test
      // for the prefix, and it is case-sensitive.
      if (!v.IsString()) why = "not a text";
      else if (e.kind == Kind::SecureText && !v.AsString().empty() && v.AsString().rfind("https://", 0) != 0)
        why = "a secure address must begin with https://";
      if (!why.empty()) break;
      *static_cast<std::string*>(e.target) = v.AsString();
      return true;
    }
    case Kind::Bool:
      if (!v.IsBool()) {
        why = "not true or false";
        break;
      }
      *static_cast<bool*>(e.target) = v.AsBool();
      return true;
    case Kind::Int:
    case Kind::Price:
    case Kind::PackAmount: {
      std::optional<int> n = WholeNumber(v, source, why);
      if (!n) break;
      // The limits apply to the converted number, so a price of -0.4 has already become 0 and
      // passes, while -1 is refused.
      if (e.kind == Kind::Price && *n < 0) why = "a price is never negative";
      if (e.kind == Kind::PackAmount && (*n < 0 || *n > RemoteConfigTable::kMaxPacks))
        why = "outside 0.." + std::to_string(RemoteConfigTable::kMaxPacks);
      if (!why.empty()) break;
      *static_cast<int*>(e.target) = *n;
      return true;
    }
    case Kind::Double: {
      // The file's numbers are single-precision floats, widened.
      const double d = source == Source::File ? static_cast<double>(v.AsFloat()) : v.AsDouble();
      if (!v.IsNumber()) why = "not a number";
      else if (!std::isfinite(d)) why = "not a finite number";
      if (!why.empty()) break;
      *static_cast<double*>(e.target) = d;
      return true;
    }
    case Kind::Duration: {
      // From the file a whole number of seconds, from the service any double; kept as a float.
      double d = v.AsDouble();
      if (source == Source::File) {
        std::optional<int> n = WholeNumber(v, source, why);
        if (!n) break;
        d = *n;
      } else if (!v.IsNumber()) {
        why = "not a number";
      } else if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        why = "not a finite single-precision number";
      }
      // Tested only if no earlier reason was found, so the first reason is the one logged.
      if (why.empty() && d < 0) why = "a duration is never negative";
      if (!why.empty()) break;
      *static_cast<float*>(e.target) = static_cast<float>(d);
      return true;
    }
    case Kind::AdModel: {
      if (!v.IsString()) {
        why = "not a text";
        break;
      }
      // Any other text ("none" included) leaves the model as it was.
      auto* model = static_cast<AdModel*>(e.target);
      if (v.AsString() == "Android") *model = AdModel::Android;
      else if (v.AsString() == "IOS") *model = AdModel::IOS;
      // An unknown text counts as handled, so it is neither logged nor added to the refused
      // values.
      return true;
    }
  }
  Refuse(e.key, v, why, e.hidden);
  return false;
}

// The packs, a new list of the amount in force. A pack that is missing or does not decode
// keeps the one in force at its place; with none there, it comes disabled.
void RebuildPacks(const RemoteConfigTable::Values& values, Source source, RemoteConfigTable::Result& r) {
  // Reads the amount already stored in the settings, which is why the amount comes earlier in each
  // order that includes the packs.
  const int amount = std::clamp(C::amountOfOfferPacks, 0, RemoteConfigTable::kMaxPacks);
  std::vector<OfferPackDefinition> packs(static_cast<size_t>(amount));
  for (int n = 1; n <= amount; ++n) {
    const size_t at = static_cast<size_t>(n - 1);
    const std::string key = "offer_pack_" + std::to_string(n);
    const bool inForce = at < C::offerPacks.size();
    auto it = values.find(key);
    if (it == values.end()) {
      // Depends on the source alone, not on the caller's wish to report missing keys: ApplyOffers
      // reads as the file, so its absent packs are logged and counted too.
      if (source == Source::File) {
        engine::Log::Error("REMOTE CONFIG - " + key + " is missing; " +
                           (inForce ? "the pack in force stays" : "the pack is disabled"));
        ++r.missing;
      }
      if (inForce) packs[at] = C::offerPacks[at];
      continue;
    }
    const engine::JsonValue& v = it->second;
    OfferPackDefinition decoded;
    bool ok;
    // A pack may come as a text holding JSON or directly as a JSON object; each form has its own
    // decoder.
    if (v.IsString()) {
      ok = OfferPackDefinition::DecodeFromJson(key, v.AsString(), decoded);
    } else if (v.IsObject()) {
      ok = OfferPackDefinition::DecodeFromJsonValue(key, v, decoded);
    } else {
      Refuse(key, v, "not a pack");
      ok = false;
    }
    if (!ok) ++r.refused;
    // The old list is still whole here, so a failed pack can be copied from its own place. With 3
    // packs in force and an amount of 5, a bad pack 2 keeps its old definition, while a bad pack 5
    // has none to fall back on.
    packs[at] = ok || !inForce ? std::move(decoded) : C::offerPacks[at];
  }
  // Replaced in one move after the loop, since the loop still reads the old list. Packs beyond a
  // smaller amount are dropped here.
  C::offerPacks = std::move(packs);
}

}  // namespace

// Gives the keys in the order in which ApplyKeys must handle them. In both orders the packs'
// placeholder comes after the amount that sizes their list.
std::vector<std::string> RemoteConfigTable::CopyOrder(Source source) {
  std::vector<std::string> order;
  if (source == Source::File) {
    // The table's order: the packs after their amount, the interstitial switch last.
    for (const Entry& e : Entries()) {
      // The ad model is left out of the file's order, so only the service can set it.
      if (e.kind == Kind::AdModel) continue;
      order.push_back(e.key);
      if (e.kind == Kind::PackAmount) order.push_back(kPacks);
    }
    return order;
  }
  // The service's order: the amount after "offer_start", the packs after every scalar.
  for (const Entry& e : Entries()) {
    // Both are skipped here and added at their own places, so neither is copied twice.
    if (e.kind == Kind::PackAmount || e.kind == Kind::AdModel) continue;
    order.push_back(e.key);
    if (std::string(e.key) == "offer_start") order.push_back("offer_packs_amount");
  }
  order.push_back(kPacks);
  order.push_back("ads_experiment");
  return order;
}

namespace {

// Works through the order and counts what was missing or refused. Values whose keys are not in the
// order are ignored, and a missing key leaves its setting alone.
RemoteConfigTable::Result ApplyKeys(const RemoteConfigTable::Values& values, Source source,
                                    const std::vector<std::string>& order, bool reportMissing) {
  RemoteConfigTable::Result r;
  for (const std::string& key : order) {
    if (key == kPacks) {
      RebuildPacks(values, source, r);
      continue;
    }
    auto it = values.find(key);
    if (it == values.end()) {
      if (reportMissing) {
        engine::Log::Error("REMOTE CONFIG - " + key + " is missing from the defaults; the value in force stays");
        ++r.missing;
      }
      continue;
    }
    if (!CopyOne(*FindEntry(key), it->second, source)) ++r.refused;
  }
  OfferPackTable::loaded = true;  // the packs in force are these, not the file's again
  return r;
}

}  // namespace

RemoteConfigTable::Result RemoteConfigTable::Apply(const Values& values, Source source) {
  // Only the file is expected to be complete; a key absent from the service's values is passed
  // over silently.
  return ApplyKeys(values, source, CopyOrder(source), source == Source::File);
}

// Applies only the offer settings, with the file's number rules, so an interval of 2.5 is rounded
// to 2.
RemoteConfigTable::Result RemoteConfigTable::ApplyOffers(const Values& values) {
  std::vector<std::string> order = {"offerspacks_enabled", "offer_pack_popup_min_wave", "offer_pack_popup_interval",
                                    "variable_offer_pack_time", "currency_not_float"};
  // Without an amount among the values, the list of packs in force is left as it is, even if
  // single packs were supplied.
  if (values.count("offer_packs_amount")) {
    order.push_back("offer_packs_amount");
    order.push_back(kPacks);
  }
  return ApplyKeys(values, Source::File, order, false);
}

}  // namespace castra
