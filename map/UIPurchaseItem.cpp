/*
 * Works out the icon and the amount for one pack item. Initialize writes both to the widgets,
 * while the static helpers only compute, so they can be used without a window.
 */
#include "map/UIPurchaseItem.h"

#include <cctype>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "state/ConfigPrefsController.h"
#include "state/OfferPackDefinition.h"

namespace castra {

namespace {
std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative values, which a signed char holds
  // for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::string UIPurchaseItem::IconFor(const std::vector<std::string>& names, const std::vector<std::string>& items,
                                    const std::string& key) {
  const std::string k = Lower(key);
  // Ends with the shorter list, so lists of unequal length are never read past their end.
  for (size_t i = 0; i < names.size() && i < items.size(); ++i)
    if (Lower(names[i]) == k) return items[i];
  return {};
}

std::string UIPurchaseItem::AmountText(const OfferPackItemDefinition& d) {
  const int value = d.ItemType == PackItemTypes::GOLD ? ConfigPrefsController::GetGoldAmountInOfferPack(d.Amount) : d.Amount;
  return LanternFormatter::FormatNumber(static_cast<float>(value), "##0");
}

void UIPurchaseItem::Initialize(const OfferPackItemDefinition& definition) {
  if (auto* t = amount.get()) t->text = AmountText(definition);
  if (auto* i = icon.get()) i->sprite = IconFor(iconNames, iconItems, definition.ItemKey());
}

}  // namespace castra
