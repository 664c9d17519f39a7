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

struct OfferPackDefinition;
class OfferPacksManager;

// The store's offer panel: the fixed and the variable pack side by side with their items,
// prices, the price before the discount and the variable pack's countdown. Buying starts
// the purchase; the grant moves the packs on, and this panel only redraws afterwards.
class OfferPackController : public engine::Component {
 public:
  struct OfferView {
    engine::Ref<engine::ui::Image> Header;
    engine::Ref<engine::ui::Text> NameText;
    std::vector<engine::Ref<engine::GameObject>> Objs;
    std::vector<engine::Ref<engine::ui::Image>> Items;
    std::vector<engine::Ref<engine::ui::Text>> ItemsTexts;
    engine::Ref<engine::ui::Text> Price, OldPrice;
  };

  std::vector<std::string> headers;
  std::vector<std::string> iconNames = {"gems", "gold", "skillpoint", "card", "cardbronze", "cardsilver", "cardgold"};
  std::vector<std::string> iconItems = {"UI/Icons/gems",        "UI/Icons/gold",       "UI/Icons/skillpoint",
                                        "UI/Icons/card",        "UI/Icons/cardbronze", "UI/Icons/cardsilver",
                                        "UI/Icons/cardgold"};
  OfferView offer1, offer2;
  engine::Ref<engine::ui::Text> offer2Timer;
  engine::Ref<engine::GameObject> timerRibbon;

  void Initialize();
  void BuyFixedOffer();
  void BuySecondOffer();
  // Redraws after a grant (the grant has moved the packs on already).
  void RefreshOffer();
  void RefreshSecondOffer();
  void ShowFixedOffer();
  void ShowSecondOffer();
  std::string GetItemSprite(const std::string& itemName) const;
  static std::string GetSymbol(const std::string& price, const std::string& defaultSymb);
  // The price before the discount, rounded half to even (to a whole number for the
  // currencies listed in currencyNotFloat).
  static float GetOriginalPrice(const OfferPackDefinition& offerDefinition, float price, const std::string& priceSymb);
  float GetOriginalPrice(const OfferPackDefinition& offerDefinition, const std::string& priceSymb) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowOffer(const OfferPackDefinition& pack, int index, OfferView& view, bool log);
  void Buy(int packIndex, bool fixed);
  OfferPacksManager* manager() const;
  bool listening_ = false;
};

}  // namespace castra
