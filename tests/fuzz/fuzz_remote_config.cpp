// A seeded fuzz driver of remote configuration's outside input: random values for the
// keys it copies (every kind of JSON, numbers at and past their limits, addresses, packs
// mutated from good ones), and server answers mutated from a good one, read as the service
// reads them. Nothing may crash; every refused value must have its log line; what is in
// force afterwards must be a value the game can use.
//   fuzz_remote_config [rounds=100000] [seed=1]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "services/HttpsRemoteConfigService.h"
#include "state/ConfigPrefsController.h"
#include "state/RemoteConfigTable.h"

namespace {

using castra::RemoteConfigTable;
using C = castra::ConfigPrefsController;
using engine::JsonValue;

const char* kPack = R"({"enable":true,"name":"p","iapName":"castra.pack.x","discount":40,)"
                    R"("items":[{"itemType":"GEMS","amount":100},{"itemType":"CARD","subItemType":"GOLD","amount":2}]})";

// Makes 1 to 4 random edits: a byte replaced, junk inserted, up to 16 bytes erased, or the tail
// cut off. A cut or an erase can leave nothing, and the loop then ends, since picking a position
// in an empty text would divide by zero.
std::string Mutate(std::string text, std::mt19937& rng) {
  static const char* junk[] = {"x", "\"", "{", "}", "[", "]", ",", ":", "-", "1e999", "NaN", "99999999999",
                               "-2147483649", "2.5", "null", "true", "\"https://a\"", "\"http://a\"", " ", "\\"};
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const size_t at = rng() % text.size();
    switch (rng() % 4) {
      case 0: text[at] = static_cast<char>(rng() % 256); break;
      case 1: text.insert(at, junk[rng() % (sizeof junk / sizeof *junk)]); break;
      case 2: text.erase(at, 1 + rng() % 16); break;
      default: text = text.substr(0, at);
    }
  }
  return text;
}

// Picks one of ten kinds of value with equal odds, without regard to the key it will be stored
// under, so a price may get an array or an address a number.
JsonValue RandomValue(std::mt19937& rng) {
  // Values around the edges of the number types: 2147483647 is the last 32-bit int and 2147483648
  // the first past it, 16777217 is the first whole number a float cannot hold, 9.3e18 is past a
  // signed 64-bit integer and 1e39 past a float.
  static const double numbers[] = {0, 1, -1, 2.5, 3.5, -2.5, 0.9, 600, 16777217, 2147483647, 2147483648.0,
                                   -2147483648.0, -2147483649.0, 9.3e18, -9.3e18, 1e39, 1e308, 5e-324};
  switch (rng() % 10) {
    case 0: return JsonValue(numbers[rng() % (sizeof numbers / sizeof *numbers)]);
    case 1: return JsonValue(static_cast<int64_t>(rng()) * (rng() % 2 ? 1 : -1) * static_cast<int64_t>(rng() % 5000));
    case 2: return JsonValue(rng() % 3 == 0   ? std::numeric_limits<double>::infinity()
                             : rng() % 2 == 0 ? -std::numeric_limits<double>::infinity()
                                              : std::nan(""));
    case 3: return JsonValue(rng() % 2 == 0);
    case 4: return JsonValue(rng() % 2 ? "https://time.example/x" : rng() % 2 ? "http://time.example" : "Android");
    case 5: return JsonValue(Mutate(kPack, rng));
    case 6: return *JsonValue::Parse(kPack);
    case 7: return JsonValue::MakeArray();
    case 8: return JsonValue();
    default: return JsonValue(static_cast<int>(rng() % 100));
  }
}

// Reads the static settings that Apply leaves behind and stops at the first broken rule, putting
// its text in why; why is untouched when all the rules hold.
bool InForceIsUsable(std::string& why) {
  auto bad = [&why](const std::string& w) {
    why = w;
    return false;
  };
  for (int p : C::storePriceChest)
    if (p < 0) return bad("a chest price below 0");
  for (int p : C::storePriceMercenary)
    if (p < 0) return bad("a mercenary price below 0");
  for (int p : {C::store_herobarbarian_price, C::store_herogladiator_price, C::store_heroroman_price})
    if (p < -1) return bad("a hero price below -1");
  for (const std::string* a : {&C::TIMERETRIEVER_HTTPS, &C::FALLBACK_HTTPS})
    if (!a->empty() && a->rfind("https://", 0) != 0) return bad("a secure address that is not https");
  // Finiteness is tested separately because NaN < 0 is false, so the sign test alone would let NaN
  // through.
  if (!std::isfinite(C::offerDuration) || C::offerDuration < 0) return bad("offer_duration");
  if (!std::isfinite(C::adsVideoMoneyPerWave)) return bad("ads_video_money_per_wave");
  // The count and the list must agree: 3 packs announced with 2 in the list fails, as does a count
  // outside 0 to kMaxPacks.
  if (C::amountOfOfferPacks < 0 || C::amountOfOfferPacks > RemoteConfigTable::kMaxPacks ||
      C::offerPacks.size() != static_cast<size_t>(C::amountOfOfferPacks))
    return bad("the pack list and its amount");
  for (const auto& pack : C::offerPacks)
    for (const auto& item : pack.Items)
      if (item.Amount < 1) return bad("a pack item of less than 1");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const long rounds = argc > 1 ? std::atol(argv[1]) : 100000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  engine::Log::SetEcho(false);
  engine::Prefs::UseMemoryStore();
  engine::World world;
  std::mt19937 rng(seed);

  long errorLines = 0;
  // Counts error lines for the check at the end of each round. It holds a reference to a local of
  // main, so it is removed before main returns.
  const int hook = engine::Log::AddHook([&errorLines](engine::LogType t, const std::string&, const std::string&) {
    errorLines += t == engine::LogType::Error;
  });

  std::vector<std::string> keys;
  // offer_pack_* is a pattern, not a key, so the loop below puts six real names in its place,
  // offer_pack_1 to offer_pack_6.
  for (const std::string& k : RemoteConfigTable::CopyOrder(RemoteConfigTable::Source::Service))
    if (k != "offer_pack_*") keys.push_back(k);
  for (int i = 1; i <= 6; ++i) keys.push_back("offer_pack_" + std::to_string(i));
  const std::string answer = *engine::Resources::LoadText("Data/RemoteConfigDefaults");

  long refused = 0, missing = 0, answers = 0, unreadable = 0, failures = 0;
  for (long r = 0; r < rounds; ++r) {
    RemoteConfigTable::Values values;
    const bool fromServer = rng() % 2 == 0;
    if (fromServer) {  // a server answer, as the service reads it
      std::string reason;
      // About half of the answers go in unmutated. One that cannot be read is counted and ends the
      // round, so nothing from it reaches Apply.
      if (!castra::HttpsRemoteConfigService::ParseAnswer(rng() % 2 ? Mutate(answer, rng) : answer, values, reason)) {
        ++unreadable;
        continue;
      }
      ++answers;
      // A readable answer with some of its values swapped for others.
      const int n = static_cast<int>(rng() % 6);
      for (int i = 0; i < n; ++i) values[keys[rng() % keys.size()]] = RandomValue(rng);
    } else {
      const int n = 1 + static_cast<int>(rng() % 8);
      for (int i = 0; i < n; ++i) values[keys[rng() % keys.size()]] = RandomValue(rng);
    }
    const auto source = fromServer || rng() % 2 ? RemoteConfigTable::Source::Service : RemoteConfigTable::Source::File;
    // Flushed before the count is zeroed, so that lines the flush itself may write are not charged
    // to this round.
    engine::Log::FlushRepeats();  // each round's lines are its own
    errorLines = 0;
    const RemoteConfigTable::Result result = RemoteConfigTable::Apply(values, source);
    refused += result.refused;
    missing += result.missing;
    std::string why;
    // The match is exact in both directions: 2 refused and 3 missing need 5 error lines, so a
    // silent refusal fails and so does a line too many.
    if (errorLines != result.refused + result.missing) {
      ++failures;
      std::fprintf(stderr, "round %ld: %d refused and %d missing, but %ld error lines\n", r, result.refused,
                   result.missing, errorLines);
    } else if (!InForceIsUsable(why)) {
      ++failures;
      std::fprintf(stderr, "round %ld: in force afterwards: %s\n", r, why.c_str());
    }
  }
  engine::Log::RemoveHook(hook);
  std::printf("fuzz_remote_config: %ld rounds, seed %u: %ld values refused, %ld keys missing, %ld answers read, "
              "%ld unreadable, %ld failures\n",
              rounds, seed, refused, missing, answers, unreadable, failures);
  return failures == 0 ? 0 : 1;
}
