#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/IPurchases.h"

namespace castra {

// The game's side of in-app purchases: the configured gem packs and offer products, their
// prices from the store, the start of a purchase, and the grant of each confirmed one.
// A receipt grants at most once: its id is recorded in the same save that holds what it
// granted, and only after that save does the store hear it was delivered; a receipt seen
// again (twice, or at the next start) is only reported delivered. A failure grants and
// moves nothing.
class LanternEngineIAP : public engine::Component {
 public:
  static constexpr const char* CLAIM_PATH = "Store/CanvasClaimPurchase";
  static constexpr const char* DELIVERED_KEY = "iapDeliveredReceipts";
  static constexpr int kDeliveredKept = 64;

  // Store product ids: the six gem packs, then the offer products (the offer packs'
  // products; the older timed offer sells by index into the same list).
  std::vector<std::string> iapProducts = {"castra.gems.0", "castra.gems.1", "castra.gems.2",
                                          "castra.gems.3", "castra.gems.4", "castra.gems.5"};
  std::vector<std::string> offerProducts = {"castra.pack.starter", "castra.pack.legion", "castra.pack.treasury",
                                            "castra.pack.veteran", "castra.pack.imperator"};

  // Run once at the end of the next grant, then cleared.
  std::function<void()> OfferPurchased;

  // The store has reported its products and prices.
  static inline bool offersExist = false;

  void PurchaseIAP(int index);
  void PurchaseOffer(int index);
  std::string GetPrice(int index, bool isOffer) const;
  std::string GetOfferID(int index) const;
  // -1 when no configured product has that name (letter case ignored).
  int GetIAPIndexByName(const std::string& productName, bool isOffer) const;
  std::string GetPriceByName(const std::string& productName, bool isOffer) const;
  double GetIAPPriceDec(const std::string& productName) const;
  std::string GetIAPPriceSymbol(const std::string& productName) const;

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
  void GrantGems(int index);
  void GrantOffer(const std::string& productId);
  void RefreshCounters();
  void Attach();
  IPurchases* attached_ = nullptr;
};

}  // namespace castra
