#pragma once
// The desktop's purchase store: it sells the configured catalogue at the default prices
// and moves no money. A purchase asks the player through `confirmDialog` (the game sets
// it); the "store_simulator_answer" setting ("buy" or "cancel") answers instead, for
// headless runs. Receipts the game has not reported delivered are kept in a file beside
// the preferences store and handed over again at the next start, as a real store does.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/IPurchases.h"

namespace engine {
class MainThreadQueue;
}

namespace castra {

class SimulatedPurchases : public IPurchases {
 public:
  static constexpr const char* FILE_NAME = "store_simulator.json";
  static constexpr const char* ANSWER_SETTING = "store_simulator_answer";

  // The player's answer to one purchase: true buys.
  using Decide = std::function<void(bool buy)>;
  using ConfirmDialog = std::function<void(const StoreProduct& product, Decide decide)>;
  static inline ConfirmDialog confirmDialog;

  // `file` empty: FILE_NAME beside the preferences store's file, or memory only when the
  // store is in memory.
  explicit SimulatedPurchases(engine::MainThreadQueue& queue, std::string file = {});
  ~SimulatedPurchases() override;

  // A product the store sells once started (the catalogue's ids without one are not sold).
  void AddProduct(const std::string& id, const std::string& priceText, double price, const std::string& iso);
  std::vector<StoreReceipt> Unfinished() const { return unfinished_; }
  const std::string& file() const { return file_; }

  void Initialize(const std::vector<std::string>& productIds, Started done) override;
  bool IsReady() const override { return ready_; }
  const StoreProduct* Product(const std::string& id) const override;
  void SetHandlers(Confirmed onConfirmed, Failed onFailed) override;
  bool Purchase(const std::string& productId) override;
  void ConfirmDelivered(const std::string& transactionId) override;

 private:
  void Answer(const std::string& productId, bool buy);
  void Post(std::function<void()> fn);
  void Load();
  void Save() const;
  std::string NewTransactionId();

  engine::MainThreadQueue& queue_;
  std::string file_;
  bool ready_ = false;
  std::map<std::string, StoreProduct> offered_;   // what AddProduct priced
  std::map<std::string, StoreProduct> products_;  // what the started store sells
  std::vector<StoreReceipt> unfinished_;
  Confirmed onConfirmed_;
  Failed onFailed_;
  int counter_ = 0;
  // Posted answers check it: the store may be gone before the queue runs.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace castra
