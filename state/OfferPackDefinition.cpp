/*
 * Decodes one offer pack from JSON into a definition that is fit to use or disabled. Text goes
 * through the parser and then the same value decoder that already parsed objects use. A Faults
 * object travels through the pack and its items: it logs the first problem, lets decoding go on
 * with defaults, and in the end decides both the enabled flag and the result.
 */
#include "state/OfferPackDefinition.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/data/Json.h"

namespace castra {

namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 are where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::optional<PackItemTypes> ItemTypeOf(const std::string& upper) {
  // The bound is the last enumerator's value, so a new item type is found only once this loop and
  // PackItemTypeName both cover it.
  for (int i = 0; i <= 3; ++i)
    if (upper == PackItemTypeName(static_cast<PackItemTypes>(i))) return static_cast<PackItemTypes>(i);
  return std::nullopt;
}
std::optional<PackSubItemTypes> SubItemTypeOf(const std::string& upper) {
  for (int i = 0; i <= 3; ++i)
    if (upper == PackSubItemTypeName(static_cast<PackSubItemTypes>(i))) return static_cast<PackSubItemTypes>(i);
  return std::nullopt;
}

// Reports the first fault of a pack; the rest of the pack still decodes.
struct Faults {
  // Held by reference, so the key must outlive this object; DecodeFromJsonValue keeps both for the
  // length of one call.
  const std::string& key;
  bool any = false;
  void Add(const std::string& field, const std::string& what) {
    if (any) return;
    any = true;
    engine::Log::Error("OFFER - " + key + " " + field + ": " + what + "; the pack is disabled");
  }
};

std::string Shown(const engine::JsonValue& v) { return v.Dump(); }

void DecodeItem(const engine::JsonValue& v, const std::string& field, OfferPackItemDefinition& item, Faults& faults) {
  if (!v.IsObject()) {
    faults.Add(field, Shown(v) + " is not an item object");
    return;
  }
  // Item keys match in any case, so "Amount" and "amount" can both occur in one object; the first
  // one met wins and later ones are skipped without a fault.
  bool seenType = false, seenSub = false, seenAmount = false;
  for (const auto& [rawName, value] : v.members()) {
    const std::string name = Lower(rawName);
    const std::string at = field + "/" + name;
    if (name == "itemtype" && !seenType) {
      seenType = true;
      // A value that is not a string takes the same path as an unknown name: a fault is noted and
      // the item keeps its default type.
      auto t = value.IsString() ? ItemTypeOf(Upper(value.AsString())) : std::nullopt;
      if (t) item.ItemType = *t;
      else faults.Add(at, Shown(value) + " names no item type");
    } else if (name == "subitemtype" && !seenSub) {
      seenSub = true;
      auto t = value.IsString() ? SubItemTypeOf(Upper(value.AsString())) : std::nullopt;
      if (t) item.SubItemType = *t;
      else faults.Add(at, Shown(value) + " names no item sub-type");
    } else if (name == "amount" && !seenAmount) {
      seenAmount = true;
      // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 1.5 gives 2,
      // while 0.5 gives 0 and is refused below.
      const double rounded = value.IsNumber() ? std::nearbyint(value.AsDouble()) : 0;
      // Written as a negated comparison so that NaN fails too; the upper bound keeps the cast to
      // int in range.
      if (!value.IsNumber() || !(rounded >= 1) || rounded > 2147483647.0)
        faults.Add(at, Shown(value) + " is not an amount of 1 or more");
      else
        item.Amount = static_cast<int>(rounded);
    }
  }
}

}  // namespace

const char* PackItemTypeName(PackItemTypes t) {
  switch (t) {
    case PackItemTypes::GEMS: return "GEMS";
    case PackItemTypes::GOLD: return "GOLD";
    case PackItemTypes::CARD: return "CARD";
    case PackItemTypes::SKILLPOINT: return "SKILLPOINT";
  }
  return "";
}

const char* PackSubItemTypeName(PackSubItemTypes t) {
  switch (t) {
    case PackSubItemTypes::NONE: return "NONE";
    case PackSubItemTypes::GOLD: return "GOLD";
    case PackSubItemTypes::SILVER: return "SILVER";
    case PackSubItemTypes::BRONZE: return "BRONZE";
  }
  return "";
}

std::string OfferPackItemDefinition::ItemKey() const {
  std::string key = Lower(PackItemTypeName(ItemType));
  if (SubItemType != PackSubItemTypes::NONE) key += Lower(PackSubItemTypeName(SubItemType));
  return key;
}

bool OfferPackDefinition::DecodeFromJson(const std::string& key, const std::string& text, OfferPackDefinition& out) {
  std::string error;
  std::optional<engine::JsonValue> v = engine::JsonValue::Parse(text, &error);
  if (!v) {
    // The caller's object is reset on this path as well, so it can't keep an earlier pack's
    // contents.
    out = OfferPackDefinition{};
    engine::Log::Error("OFFER - " + key + " /: not JSON (" + error + "); the pack is disabled");
    return false;
  }
  return DecodeFromJsonValue(key, *v, out);
}

bool OfferPackDefinition::DecodeFromJsonValue(const std::string& key, const engine::JsonValue& v, OfferPackDefinition& out) {
  out = OfferPackDefinition{};
  Faults faults{key};
  if (!v.IsObject()) {
    faults.Add("/", Shown(v) + " is not a pack object");
    return false;
  }
  bool enabled = false;
  if (const auto* e = v.Find("enable")) {
    if (e->IsBool()) enabled = e->AsBool();
    else faults.Add("/enable", Shown(*e) + " is not true or false");
  }
  if (const auto* n = v.Find("name")) {
    if (n->IsString()) out.name = n->AsString();
    else faults.Add("/name", Shown(*n) + " is not a text");
  }
  if (const auto* n = v.Find("iapName")) {
    if (n->IsString()) out.IapName = n->AsString();
    else faults.Add("/iapName", Shown(*n) + " is not a text");
  }
  if (const auto* d = v.Find("discount")) {
    const double x = d->AsDouble(-1);
    if (d->IsNumber() && x >= 0 && x < 100) out.discount = static_cast<float>(x);
    else faults.Add("/discount", Shown(*d) + " is not a discount from 0 to below 100");
  }
  if (const auto* items = v.Find("items")) {
    if (!items->IsArray()) {
      faults.Add("/items", Shown(*items) + " is not a list");
    } else {
      for (size_t i = 0; i < items->size(); ++i) {
        OfferPackItemDefinition item;
        DecodeItem((*items)[i], "/items/" + std::to_string(i), item, faults);
        // An item with a fault is still appended with its defaults, so positions in Items match
        // those in the JSON list.
        out.Items.push_back(item);
      }
    }
  }
  // The result tells whether the pack decoded without a fault, not whether it is on: a well-formed
  // pack with "enable" false returns true and stays disabled.
  out.offerEnabled = enabled && !faults.any;
  return !faults.any;
}

}  // namespace castra
