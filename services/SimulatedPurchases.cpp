/*
 * Sells the priced products and keeps a receipt for each purchase until the game reports it
 * delivered. Initialize reads the open receipts and picks what is on sale; Purchase gets a yes or
 * no from the setting, the dialog or the fallback, and Answer turns it into a receipt or a
 * failure. Results reach the handlers through the main thread queue, not from inside Purchase.
 * unfinished_ is the shared state: Answer adds to it, ConfirmDelivered removes from it, and both
 * save it to the file.
 */
#include "services/SimulatedPurchases.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/data/Json.h"

namespace castra {

namespace {
constexpr const char* kPrefix = "STORE SIMULATOR - ";
}

SimulatedPurchases::SimulatedPurchases(engine::MainThreadQueue& queue, std::string file)
    : queue_(queue), file_(std::move(file)) {}

// Closures already queued or held by a dialog capture this; the flag stops them from using it once
// the store is gone.
SimulatedPurchases::~SimulatedPurchases() { *alive_ = false; }

void SimulatedPurchases::AddProduct(const std::string& id, const std::string& priceText, double price,
                                    const std::string& iso) {
  // A second call with the same id replaces the price. A store already started keeps its own copy
  // in products_ until the next Initialize.
  offered_[id] = StoreProduct{id, priceText, price, iso, true};
}

void SimulatedPurchases::Post(std::function<void()> fn) {
  // Held weakly, so a queued call does not keep the flag alive: after the store is gone the lock
  // fails and fn is dropped.
  std::weak_ptr<bool> alive = alive_;
  queue_.Post([alive, fn = std::move(fn)] {
    if (auto a = alive.lock(); a && *a) fn();
  });
}

void SimulatedPurchases::Initialize(const std::vector<std::string>& productIds, Started done) {
  if (file_.empty()) {
    // Beside the preferences store: a game on an in-memory store (tests, one-shot runners)
    // keeps its receipts in memory too, and never touches a player's file.
    const std::string prefs = engine::Prefs::FilePath();
    if (!prefs.empty()) file_ = (std::filesystem::path(prefs).parent_path() / FILE_NAME).string();
  }
  // Must come before the handlers are set again below, since SetHandlers posts whatever
  // unfinished_ holds at that moment.
  Load();
  products_.clear();
  for (const std::string& id : productIds) {
    auto it = offered_.find(id);
    if (it == offered_.end()) {
      engine::Log::Warning(std::string(kPrefix) + "no price for \"" + id + "\"; it is not sold");
      continue;
    }
    products_[id] = it->second;
  }
  ready_ = true;
  engine::Log::Info(std::string(kPrefix) + std::to_string(products_.size()) + " products on sale; no money moves");
  // Handlers set before the start hear of the receipts read from the file now.
  if (onConfirmed_) SetHandlers(onConfirmed_, onFailed_);
  // Posted after the old receipts, and with success even when no product is on sale.
  Post([done = std::move(done)] {
    if (done) done(true, {});
  });
}

const StoreProduct* SimulatedPurchases::Product(const std::string& id) const {
  if (!ready_) return nullptr;
  auto it = products_.find(id);
  // The pointer leads into products_ and is good until the next Initialize clears the map.
  return it == products_.end() ? nullptr : &it->second;
}

void SimulatedPurchases::SetHandlers(Confirmed onConfirmed, Failed onFailed) {
  onConfirmed_ = std::move(onConfirmed);
  onFailed_ = std::move(onFailed);
  // Each call posts every open receipt again, so a handler can meet the same transactionId more
  // than once until ConfirmDelivered removes it. The handler is looked up when the post runs, so
  // the latest one set gets the receipt.
  for (const StoreReceipt& r : unfinished_)
    Post([this, r] {
      if (onConfirmed_) onConfirmed_(r);
    });
}

bool SimulatedPurchases::Purchase(const std::string& productId) {
  const StoreProduct* product = Product(productId);
  // False means nothing was started and no handler will be called. True only means the purchase
  // was taken up; whether it was bought comes through the handlers.
  if (!product || !product->available) return false;
  if (auto answer = engine::Settings::Get(ANSWER_SETTING)) {
    if (*answer == "buy" || *answer == "cancel") {
      Answer(productId, *answer == "buy");
      return true;
    }
    engine::Log::Error(std::string(kPrefix) + ANSWER_SETTING + " is neither \"buy\" nor \"cancel\"; asking instead");
  }
  if (!confirmDialog) {
    engine::Log::Warning(std::string(kPrefix) + "nobody to ask; \"" + productId + "\" is bought");
    Answer(productId, true);
    return true;
  }
  // The dialog may answer more than once (or never): only its first answer counts.
  auto answered = std::make_shared<bool>(false);
  // The dialog may keep its callback longer than the store lives, so the callback checks the flag
  // before it touches this.
  std::weak_ptr<bool> alive = alive_;
  confirmDialog(*product, [this, alive, answered, productId](bool buy) {
    auto a = alive.lock();
    if (!a || !*a || *answered) return;
    *answered = true;
    Answer(productId, buy);
  });
  return true;
}

void SimulatedPurchases::Answer(const std::string& productId, bool buy) {
  if (!buy) {
    engine::Log::Info(std::string(kPrefix) + "\"" + productId + "\" cancelled");
    Post([this, productId] {
      if (onFailed_) onFailed_(productId, "cancelled by the player");
    });
    return;
  }
  StoreReceipt r{NewTransactionId(), productId};
  unfinished_.push_back(r);
  // Saved before the game hears of it: if the game quits before delivery, the next start reads the
  // receipt and hands it over again.
  Save();
  engine::Log::Info(std::string(kPrefix) + "\"" + productId + "\" bought (" + r.transactionId + ")");
  Post([this, r] {
    if (onConfirmed_) onConfirmed_(r);
  });
}

void SimulatedPurchases::ConfirmDelivered(const std::string& transactionId) {
  const size_t before = unfinished_.size();
  unfinished_.erase(std::remove_if(unfinished_.begin(), unfinished_.end(),
                                   [&](const StoreReceipt& r) { return r.transactionId == transactionId; }),
                    unfinished_.end());
  // An unknown or already confirmed id removes nothing, and the file is left alone.
  if (unfinished_.size() != before) Save();
}

std::string SimulatedPurchases::NewTransactionId() {
  // Unique across runs, even when the receipt file has been lost: a repeated id would be
  // taken by the game for a purchase it already granted.
  static std::mt19937_64 random{std::random_device{}()};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  // The counter keeps apart two purchases in the same millisecond: the first id of a run has 1 in
  // the middle, the next has 2.
  return "SIM-" + std::to_string(ms) + "-" + std::to_string(++counter_) + "-" + std::to_string(random() % 1000000);
}

void SimulatedPurchases::Load() {
  // Returns before the clear, so a store in memory keeps its open receipts when it is initialized
  // again.
  if (file_.empty()) return;
  unfinished_.clear();
  const auto text = engine::Files::Read(file_);
  // No file means no open receipts, as on a first run.
  if (!text) return;
  std::string error;
  const auto json = engine::JsonValue::Parse(*text, &error);
  const engine::JsonValue* list = json ? json->Find("unfinished") : nullptr;
  // Covers both text that does not parse and valid JSON without an "unfinished" array.
  if (!list || !list->IsArray()) {
    // Kept aside, not overwritten: it may hold purchases still owed, and so may every
    // copy set aside before it (".bad", then ".bad.2", ".bad.3"...).
    std::string aside = file_ + ".bad";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = file_ + ".bad." + std::to_string(n);
    // Without this move the next Save would write over the old contents.
    std::filesystem::rename(file_, aside, ec);
    engine::Log::Error(std::string(kPrefix) + file_ + " is unreadable (" + (json ? "no receipt list" : error) +
                       "); moved to " + aside + ", starting with no open receipts");
    return;
  }
  for (const engine::JsonValue& e : list->elements()) {
    const std::string& id = e["transactionId"].AsString();
    const std::string& product = e["productId"].AsString();
    if (id.empty() || product.empty()) {
      engine::Log::Error(std::string(kPrefix) + "a receipt without its ids is skipped");
      continue;
    }
    unfinished_.push_back({id, product});
  }
}

// Writes the whole list each time, in the shape Load reads: {"unfinished": [{"transactionId": ...,
// "productId": ...}]}. An empty list is written too, which is how the last delivered receipt
// leaves the file.
void SimulatedPurchases::Save() const {
  if (file_.empty()) return;
  engine::JsonValue list = engine::JsonValue::MakeArray();
  for (const StoreReceipt& r : unfinished_) {
    engine::JsonValue e = engine::JsonValue::MakeObject();
    e.Set("transactionId", r.transactionId);
    e.Set("productId", r.productId);
    list.Append(std::move(e));
  }
  engine::JsonValue root = engine::JsonValue::MakeObject();
  root.Set("unfinished", std::move(list));
  if (!engine::Files::WriteAtomically(file_, root.Dump(2)))
    engine::Log::Error(std::string(kPrefix) + "the open receipts could not be written to " + file_);
}

}  // namespace castra
