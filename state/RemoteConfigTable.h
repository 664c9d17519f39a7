#pragma once
// The constants remote configuration overrides, copied key by key from a set of values.
// Values come from two places that read numbers differently: the local defaults file
// (a number is a single-precision float; a whole number is rounded half to even) and the
// remote service (a whole number is its 64-bit form truncated). Each has its own copy order.
//
// Outside input: a value of the wrong kind, a number that is not finite or outside its
// range, a negative price, a pack that does not decode or a secure address that is not
// https is refused with one line naming the key. The value in force stays; every other key
// still applies. Nothing here throws.
#include <map>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace castra {

class RemoteConfigTable {
 public:
  enum class Source { File, Service };
  using Values = std::map<std::string, engine::JsonValue>;
  static constexpr int kMaxPacks = 64;

  struct Result {
    int refused = 0;  // keys refused (a line each)
    int missing = 0;  // keys of the table absent from the values
  };

  // Copies `values` into ConfigPrefsController (and, from the service, "ads_experiment"
  // into the player state's remote ad model). Keys missing from the file are said, one
  // line each; from the service they are simply not there (the defaults stand in).
  static Result Apply(const Values& values, Source source);
  // Only the offer keys, read as the file reads them; absent ones keep their values and the
  // packs are rebuilt only when their amount is given.
  static Result ApplyOffers(const Values& values);
  // The keys in the order they are copied; "offer_pack_*" stands for the packs, rebuilt
  // there from the amount in force.
  static std::vector<std::string> CopyOrder(Source source);
};

}  // namespace castra
