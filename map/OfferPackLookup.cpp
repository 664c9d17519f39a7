/*
 * Finds offer packs in the loaded pack table by product id or index, and builds their display
 * titles.
 */
#include "map/OfferPackLookup.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "state/ConfigPrefsController.h"

namespace castra {

int OfferPackLookup::IndexOfProduct(const std::string& productId) {
  const auto& packs = ConfigPrefsController::offerPacks;
  if (packs.empty()) return -1;
  for (size_t i = 0; i < packs.size(); ++i)
    if (packs[i].IapName == productId) return static_cast<int>(i);
  engine::Log::Error("OFFER - product \"" + productId + "\" matches no offer pack; granting the last pack");
  return static_cast<int>(packs.size()) - 1;
}

const OfferPackDefinition* OfferPackLookup::At(int index) {
  const auto& packs = ConfigPrefsController::offerPacks;
  // The pointer leads into offerPacks itself, so it must not be kept across a change to that
  // table.
  return index >= 0 && static_cast<size_t>(index) < packs.size() ? &packs[static_cast<size_t>(index)] : nullptr;
}

std::string OfferPackLookup::Title(const OfferPackDefinition& pack) {
  std::string name = pack.name;
  // The cast to unsigned char is needed because tolower is undefined for negative char values; a
  // pack named "Starter" looks up "STORE/starter".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string text = engine::Localization::Get("STORE/" + name);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace castra
