#pragma once
// One offer-pack definition as remote configuration delivers it. Only the data is here;
// decoding from the remote JSON belongs to the offers.
#include <string>
#include <vector>

namespace castra {

enum class PackItemTypes : int { GEMS = 0, GOLD = 1, CARD = 2, SKILLPOINT = 3 };
enum class PackSubItemTypes : int { NONE = 0, GOLD = 1, SILVER = 2, BRONZE = 3 };

struct OfferPackItemDefinition {
  PackItemTypes ItemType = PackItemTypes::GOLD;
  PackSubItemTypes SubItemType = PackSubItemTypes::NONE;
  int Amount = 1;
};

struct OfferPackDefinition {
  bool offerEnabled = false;
  std::string name;
  std::string IapName;
  float discount = 0;
  std::vector<OfferPackItemDefinition> Items;
};

}  // namespace castra
