#pragma once
// The platform's in-app purchase store: consumable products with localised prices, a
// purchase that the store answers later, and the delivery hand-shake. Every answer
// reaches the game on the game thread (an implementation that hears from another thread
// posts through the main-thread queue). A receipt the game has not yet reported as
// delivered is handed over again after SetHandlers (at every start-up) until it is.
// The purchase service registers itself in LanternInjector under this type.
#include <functional>
#include <string>
#include <vector>

namespace castra {

struct StoreProduct {
  std::string id;
  std::string priceText;    // localised, with its symbol ("$3.99", "3,99 €")
  double price = 0;         // the same as a number
  std::string isoCurrency;  // "USD"
  bool available = true;
};

struct StoreReceipt {
  std::string transactionId;  // unique per purchase
  std::string productId;
};

class IPurchases {
 public:
  using Confirmed = std::function<void(const StoreReceipt&)>;
  using Failed = std::function<void(const std::string& productId, const std::string& reason)>;
  using Started = std::function<void(bool ok, const std::string& reason)>;

  virtual ~IPurchases() = default;
  // Connects to the store with the catalogue's product ids; `done` answers on the game
  // thread. A store that is already up answers at once.
  virtual void Initialize(const std::vector<std::string>& productIds, Started done) = 0;
  // The store is initialised and has reported its products.
  virtual bool IsReady() const = 0;
  // A product by id; null when the store does not know it (or is not ready).
  virtual const StoreProduct* Product(const std::string& id) const = 0;
  // Where the answers go. Receipts not yet reported delivered are handed over again.
  virtual void SetHandlers(Confirmed onConfirmed, Failed onFailed) = 0;
  // Starts buying; false when the store refuses at once (no answer follows then).
  virtual bool Purchase(const std::string& productId) = 0;
  // The game has saved what the receipt grants: the store stops handing it over.
  virtual void ConfirmDelivered(const std::string& transactionId) = 0;
};

}  // namespace castra
