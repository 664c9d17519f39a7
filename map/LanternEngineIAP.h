#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/IPurchases.h"

namespace castra {

class LanternEngineIAPService;

// The game's side of in-app purchases: the configured gem packs and offer products, their
// prices (the last ones the store gave, kept in the preferences store, until it answers
// again), the start of a purchase, and the grant of each confirmed one.
// A receipt grants at most once: its id is recorded in the same save that holds what it
// granted, and only after that save does the store hear it was delivered; a receipt seen
// again (twice, or at the next start) is only reported delivered. A receipt for a product
// the catalogue does not hold grants nothing and stays open at the store. A failure
// grants and moves nothing.
class LanternEngineIAP : public engine::Component {
 public:
  static constexpr const char* CLAIM_PATH = "Store/CanvasClaimPurchase";
  static constexpr const char* CRYSTAL_PATH = "Canvas/CanvasCrystalIAP";
  static constexpr const char* PACK_ICON_PATH = "Canvas/CanvasOfferPackIAP";
  static constexpr const char* DELIVERED_KEY = "iapDeliveredReceipts";
  static constexpr int kDeliveredKept = 64;
  static constexpr int kPackIcons = 15;

  enum class ItemType { GEMS = 0, OFFER = 1, OFFER_PACK = 2 };

  // The catalogue: gem pack i is (namesIAP[i], skuIAP[i]), offer i (offerName[i],
  // offerSku[i]). Taken from the purchase settings (or the catalogue in data) when created.
  std::vector<std::string> namesIAP, skuIAP, offerName, offerSku;

  // Prices: "" (and 0, "-") until the store or the cache has one.
  std::vector<std::string> currencyIAP, pricesIAP, offerPrices;
  std::map<std::string, double> pricesDecIAP;
  std::map<std::string, std::string> pricesSymbIAP;

  // The product of the last receipt matched.
  int indexBought = 0;
  bool isOffer = false;

  // Run once at the end of the next grant, then cleared.
  std::function<void()> OfferPurchased;

  // The store has reported its offers' prices.
  static inline bool offersExist = false;

  void PurchaseIAP(int index);
  void PurchaseOffer(int index);
  std::string GetPrice(int index, bool isOffer) const;
  std::string GetOfferID(int index) const;
  // Offers by name ignoring case, gem packs exactly; -1 without a match.
  int GetIAPIndexByName(const std::string& productName, bool isOffer) const;
  std::string GetPriceByName(const std::string& productName, bool isOffer) const;
  double GetIAPPriceDec(const std::string& productName) const;
  std::string GetIAPPriceSymbol(const std::string& productName) const;

  // The cached prices (at creation), and the store's (once it is ready).
  void SetDefaultPrices();
  void SetPrices();
  // The product of a store id (the last match, offers after gem packs); false for none.
  bool DetermineProduct(const std::string& storeId);
  // What product `index` of its family buys, with its reports; no receipt bookkeeping.
  void ConsumeIAP(int index, bool offer);

  // The store's answers (public for the store's handlers and tests).
  void OnConfirmed(const StoreReceipt& receipt);
  void OnFailed(const std::string& productId, const std::string& reason);

  // The purchase service in use (null: none; purchases are refused).
  IPurchases* store() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Delivered(const std::string& transactionId) const;
  void RecordDelivered(const std::string& transactionId);
  void Purchase(const std::vector<std::string>& ids, int index, const char* what);
  int GrantOffer(int index);
  void MoveOffersOn(int packIndex);
  void SendIAPAnalitic(int index, ItemType type);
  void SendEarnHard(int amount);
  void SaveIndexPurchased(int index);
  void DropGems(int index);
  void DropPackItems();
  void UpdateView();
  void Attach();
  IPurchases* attached_ = nullptr;
  bool livePrices_ = false;
};

}  // namespace castra
