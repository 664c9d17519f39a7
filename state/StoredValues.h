#pragma once
// Checked reads of the player state's stored values, saturating additions to stored
// counters, and the tables that walk its long field lists in key order. A stored value of the wrong type or outside the range the game
// can use gives the default, with one log line naming the key: bad data (an old or damaged
// save, a cloud copy) never reaches an array index or a price.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace castra::stored {

// Any int; another type gives the default.
int Int(std::string_view key, int def);
int IntAtLeast(std::string_view key, int def, int min);
int IntInRange(std::string_view key, int def, int min, int max);
// A level: below `min` the default, above `max` brought down to `max`; both logged.
int Level(std::string_view key, int def, int min, int max);
// A finite float; `min` bounds it from below.
float FloatAtLeast(std::string_view key, float def, float min);
// Any finite float.
float Float(std::string_view key, float def);
// value + amount for the int stored under `key`, held at the end of the int range instead
// of wrapping; the first time a key reaches an end, one line says so.
int SaturatingAdd(std::string_view key, int value, int amount);
// Adds to the int stored under `key` (`def` when absent), saturating.
void AddToInt(std::string_view key, int amount, int def = 0);
// Forgets which keys were said to be at their limit or out of range, as in a fresh process.
void ForgetLimitsLogged();

// A stored int that indexes a table (the tavern's counters, the bank's level): its default
// and the range the game can use.
struct IndexRange {
  int def, min, max;
};
// The range of `key`, or nothing for a key that indexes no table.
std::optional<IndexRange> IndexRangeOf(std::string_view key);
// `value` of `key` checked against its range where it comes in (the store, a cloud copy, a
// developer command): outside it gives the default, with one line per key and value, so a
// value read every frame is not logged every frame. A key without a range passes as it is.
int CheckedIndex(std::string_view key, int value);
// The int stored under a key with a range, checked.
int StoredIndex(std::string_view key);
// The number of stored cards: "playerCards" when it is plausible, otherwise (logged) the
// number of card entries actually present from index 0 on.
int CardCount();

// One technology level of the generals' tree, its key and its highest level.
struct TechField {
  std::string_view key;
  int* level;
  const int* maxLevel;
};
// The 19 levels in the order they are saved and loaded.
const std::vector<TechField>& TechFields();

// One family of unit technologies: key prefix and tiers.
struct UnitFamily {
  std::string_view prefix;
  int* tiers;
  size_t count;
};
// Spear, melee, mounted, ranged, siege: the order of saving, loading and the tier cap.
const std::vector<UnitFamily>& UnitFamilies();

}  // namespace castra::stored
