/*
 * Sells scripted products. Purchase files a receipt in unfinished_ and confirms it as `answers`
 * says; the handlers run later, when the queue runs the posted task. A receipt stays unfinished
 * until ConfirmDelivered names its transaction. Posted tasks use this object, so it must outlive
 * them.
 */
#include "services/FakePurchases.h"

#include <algorithm>

#include "engine/MainThreadQueue.h"

namespace castra {

// Destroying a std::thread that is still joinable would end the program.
FakePurchases::~FakePurchases() { Join(); }

void FakePurchases::AddProduct(const std::string& id, const std::string& priceText, double price,
                               const std::string& iso) {
  products[id] = StoreProduct{id, priceText, price, iso, true};
}

void FakePurchases::Initialize(const std::vector<std::string>& productIds, Started done) {
  catalogue = productIds;
  onStarted_ = std::move(done);
  // Until ReleaseStart, Product returns null and purchases are refused.
  if (start == Start::Late) {
    ready = false;
    return;
  }
  ReleaseStart(start == Start::Succeed);
}

void FakePurchases::ReleaseStart(bool ok) {
  ready = ok;
  queue_.Post([this, ok] {
    if (onStarted_) onStarted_(ok, ok ? std::string{} : std::string("store unavailable"));
  });
}

const StoreProduct* FakePurchases::Product(const std::string& id) const {
  if (!ready) return nullptr;
  auto it = products.find(id);
  return it == products.end() ? nullptr : &it->second;
}

void FakePurchases::SetHandlers(Confirmed onConfirmed, Failed onFailed) {
  onConfirmed_ = std::move(onConfirmed);
  onFailed_ = std::move(onFailed);
  // Receipts left undelivered are confirmed again to the new handlers, including those still held
  // as Late.
  for (const StoreReceipt& r : Unfinished()) PostConfirm(r);
}

void FakePurchases::PostConfirm(const StoreReceipt& r) {
  queue_.Post([this, r] {
    if (onConfirmed_) onConfirmed_(r);
  });
}

bool FakePurchases::Purchase(const std::string& productId) {
  const StoreProduct* p = Product(productId);
  // False means that no answer will follow. A declined purchase returns true and reports through
  // onFailed_.
  if (!p || !p->available) return false;
  ++purchasesStarted;
  auto it = answers.find(productId);
  const Answer answer = it == answers.end() ? Answer::Confirm : it->second;
  if (answer == Answer::Fail) {
    queue_.Post([this, productId] {
      if (onFailed_) onFailed_(productId, "declined");
    });
    return true;
  }
  StoreReceipt r{"T" + std::to_string(nextId_++), productId};
  {
    // Filed before any confirmation is posted, so a delivery report finds the receipt there to
    // remove.
    std::lock_guard<std::mutex> lock(mutex_);
    unfinished_.push_back(r);
  }
  switch (answer) {
    case Answer::Late: late_.push_back(r); break;
    // Only the posting happens on the new thread.
    case Answer::OtherThread: threads_.emplace_back([this, r] { PostConfirm(r); }); break;
    // Both confirmations carry the same transaction id, by which a receiver can tell the repeat.
    case Answer::Twice: PostConfirm(r); PostConfirm(r); break;
    default: PostConfirm(r); break;
  }
  return true;
}

void FakePurchases::ReleaseLate() {
  for (const StoreReceipt& r : late_) PostConfirm(r);
  late_.clear();
}

void FakePurchases::Join() {
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

std::vector<StoreReceipt> FakePurchases::Unfinished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unfinished_;
}

void FakePurchases::ConfirmDelivered(const std::string& transactionId) {
  delivered.push_back(transactionId);
  std::lock_guard<std::mutex> lock(mutex_);
  unfinished_.erase(std::remove_if(unfinished_.begin(), unfinished_.end(),
                                   [&](const StoreReceipt& r) { return r.transactionId == transactionId; }),
                    unfinished_.end());
}

}  // namespace castra
