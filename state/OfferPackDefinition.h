#pragma once
// One offer-pack definition as remote configuration delivers it, and its decoding.
#include <string>
#include <vector>

namespace engine {
class JsonValue;
}

namespace castra {

enum class PackItemTypes : int { GEMS = 0, GOLD = 1, CARD = 2, SKILLPOINT = 3 };
// The card grade of a CARD item; the reverse of CardGrade's order.
enum class PackSubItemTypes : int { NONE = 0, GOLD = 1, SILVER = 2, BRONZE = 3 };

const char* PackItemTypeName(PackItemTypes t);
const char* PackSubItemTypeName(PackSubItemTypes t);

struct OfferPackItemDefinition {
  PackItemTypes ItemType = PackItemTypes::GOLD;
  PackSubItemTypes SubItemType = PackSubItemTypes::NONE;
  int Amount = 1;

  // The key its icon is listed under: the type's name in lower case, then the
  // sub-type's when it has one ("gems", "cardsilver").
  std::string ItemKey() const;
};

struct OfferPackDefinition {
  bool offerEnabled = false;
  std::string name;
  std::string IapName;
  float discount = 0;
  std::vector<OfferPackItemDefinition> Items;

  // Decodes one pack from its remote value: pack keys exact, item keys in any case,
  // enum names in any case, amounts rounded half to even, defaults for what is missing.
  // A value that is not JSON, names no enumerator, gives an amount below 1 or a discount
  // outside [0, 100) logs one line naming `key` and the field, and the pack comes back
  // disabled (false is returned). Other keys are ignored.
  static bool DecodeFromJson(const std::string& key, const std::string& text, OfferPackDefinition& out);
  static bool DecodeFromJsonValue(const std::string& key, const engine::JsonValue& value, OfferPackDefinition& out);
};

}  // namespace castra
