#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

struct OfferPackItemDefinition;

// One item of a bought pack in the claim window: its icon and amount.
class UIPurchaseItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> amount;
  // Item keys and their icons, parallel lists; the first match wins.
  std::vector<std::string> iconNames = {"gems", "gold", "skillpoint", "card", "cardbronze", "cardsilver", "cardgold"};
  std::vector<std::string> iconItems = {"UI/Icons/gems",        "UI/Icons/gold",       "UI/Icons/skillpoint",
                                        "UI/Icons/card",        "UI/Icons/cardbronze", "UI/Icons/cardsilver",
                                        "UI/Icons/cardgold"};

  void Initialize(const OfferPackItemDefinition& definition);
  // The icon listed under `key` (letter case ignored); empty when none is.
  static std::string IconFor(const std::vector<std::string>& names, const std::vector<std::string>& items,
                             const std::string& key);
  // The amount an item shows: gold items give their money, the rest their amount.
  static std::string AmountText(const OfferPackItemDefinition& definition);
};

}  // namespace castra
