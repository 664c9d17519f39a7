#pragma once
// A scriptable purchase store for tests: each product answers as told (confirm, fail,
// late until released, from another thread, or confirm the same receipt twice). Answers
// arrive through the main-thread queue, as a real store's would.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/IPurchases.h"

namespace engine {
class MainThreadQueue;
}

namespace castra {

class FakePurchases : public IPurchases {
 public:
  enum class Answer { Confirm, Fail, Late, OtherThread, Twice };

  explicit FakePurchases(engine::MainThreadQueue& queue) : queue_(queue) {}
  ~FakePurchases() override;

  bool ready = true;
  // What Initialize answers: success (and ready), a failure, or nothing until ReleaseStart.
  enum class Start { Succeed, Fail, Late };
  Start start = Start::Succeed;
  std::vector<std::string> catalogue;  // the ids Initialize was given
  std::map<std::string, StoreProduct> products;
  std::map<std::string, Answer> answers;  // Confirm when absent
  int purchasesStarted = 0;
  std::vector<std::string> delivered;     // transaction ids reported delivered, in order

  void AddProduct(const std::string& id, const std::string& priceText, double price, const std::string& iso);
  // Answers every purchase held back as Late (a confirmation each).
  void ReleaseLate();
  void ReleaseStart(bool ok);
  // Waits for the answers sent from other threads to be posted.
  void Join();
  // Receipts still waiting for their delivery report.
  std::vector<StoreReceipt> Unfinished() const;

  void Initialize(const std::vector<std::string>& productIds, Started done) override;
  bool IsReady() const override { return ready; }
  const StoreProduct* Product(const std::string& id) const override;
  void SetHandlers(Confirmed onConfirmed, Failed onFailed) override;
  bool Purchase(const std::string& productId) override;
  void ConfirmDelivered(const std::string& transactionId) override;

 private:
  void PostConfirm(const StoreReceipt& r);
  engine::MainThreadQueue& queue_;
  Confirmed onConfirmed_;
  Failed onFailed_;
  Started onStarted_;
  std::vector<StoreReceipt> unfinished_;
  std::vector<StoreReceipt> late_;
  std::vector<std::thread> threads_;
  int nextId_ = 1;
  // Handlers are called on the game thread only; the lock guards the receipts.
  mutable std::mutex mutex_;
};

}  // namespace castra
