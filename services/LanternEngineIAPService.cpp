/*
 * Brings the store up and buffers its receipts. Initialize chooses the platform, registers it and
 * the service in the injector, sets the handlers and only then starts the store, whose answer
 * reaches OnStarted and settles the status. Receipts enter pendingProducts through Hold and leave
 * it through TakePending. OnDestroy undoes the registrations and clears the handlers.
 */
#include "services/LanternEngineIAPService.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngine.h"
#include "services/SimulatedPurchases.h"

namespace castra {

namespace {
std::shared_ptr<IPurchases> Simulator(const StoreCatalogue& c) {
  auto sim = std::make_shared<SimulatedPurchases>(engine::World::Current().mainThread());
  auto add = [&sim](const std::vector<std::string>& ids, const auto& texts, const auto& cents) {
    // Ids and prices pair up by position, and the shorter list ends the loop: with eight pack ids
    // and six prices the last two get no product. cents is read at the same index, so each cents
    // table must be at least as long as its text table.
    for (size_t i = 0; i < ids.size() && i < texts.size(); ++i) {
      std::string text = texts[i];
      // ".99" becomes "0.99", so the product shows "$0.99" beside the amount 99 / 100.0 = 0.99.
      if (!text.empty() && text[0] == '.') text = "0" + text;
      sim->AddProduct(ids[i], "$" + text, cents[i] / 100.0, "USD");
    }
  };
  add(c.skuIAP, LanternEngineIAPService::iapPrice, LanternEngineIAPService::iapPriceCents);
  add(c.offerSku, LanternEngineIAPService::offerPrice, LanternEngineIAPService::offerPriceCents);
  return sim;
}
}  // namespace

void LanternEngineIAPService::Initialize(LanternEngine* engine, const LanternEngineIAPConfiguration& configuration) {
  // A second call while starting or ready changes nothing. After ERROR the call goes through, so a
  // failed start can be tried again.
  if (status() == ComponentStatus::INITIALIZING || IsInitialized()) return;
  SetStatus(ComponentStatus::INITIALIZING);
  lanternEngine = engine;
  debugEnabled = configuration.debugIAP;
  TryLogDebugInfo("IAP - starting the store");
  const StoreCatalogue& c = configuration.catalogue;
  // A store set beforehand is kept, and so is the simulator made by an earlier attempt.
  if (!platform) platform = Simulator(c);
  // The registry is given a plain pointer; the platform member is what keeps the store alive, so
  // the entry has to go when this component does.
  LanternInjector::the().SetObject<IPurchases>(platform.get());
  LanternInjector::the().SetObject<LanternEngineIAPService>(this);
  // The handlers go in before the store starts, so a receipt delivered during start-up is not
  // lost.
  Listen();
  std::vector<std::string> ids = c.skuIAP;
  // An offer id that is already listed is not added again; the packs keep their place ahead of the
  // offers.
  for (const std::string& id : c.offerSku)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  engine::Ref<LanternEngineIAPService> self(this);
  // The answer may come after this component is gone, so the reference is checked when it arrives.
  platform->Initialize(ids, [self](bool ok, const std::string& reason) {
    if (LanternEngineIAPService* s = self.get()) s->OnStarted(ok, reason);
  });
}

void LanternEngineIAPService::OnStarted(bool ok, const std::string& reason) {
  if (ok) {
    TryLogDebugInfo("IAP - the store is ready");
    SetStatus(ComponentStatus::INITIALIZED);
    return;
  }
  engine::Log::Error("IAP - the store did not start: " + reason + "; purchases are refused");
  SetStatus(ComponentStatus::ERROR);
}

bool LanternEngineIAPService::IsInitialized() const {
  return status() == ComponentStatus::INITIALIZED && platform && platform->IsReady();
}

void LanternEngineIAPService::Listen() {
  if (!platform) return;
  engine::Ref<LanternEngineIAPService> self(this);
  platform->SetHandlers(
      [self](const StoreReceipt& r) {
        if (LanternEngineIAPService* s = self.get()) s->Hold(r);
      },
      [](const std::string& id, const std::string& why) {
        engine::Log::Warning("IAP - purchase of \"" + id + "\" failed: " + why);
      });
}

void LanternEngineIAPService::Hold(const StoreReceipt& receipt) {
  // Duplicates are told by transaction, not by product: a receipt delivered twice is held once,
  // while two purchases of the same pack are both kept.
  for (const StoreReceipt& r : pendingProducts)
    if (r.transactionId == receipt.transactionId) return;
  pendingProducts.push_back(receipt);
  engine::Log::Info("IAP - receipt " + receipt.transactionId + " for \"" + receipt.productId +
                    "\" held until the game's scene starts");
}

std::vector<StoreReceipt> LanternEngineIAPService::TakePending() {
  std::vector<StoreReceipt> out;
  // The swap empties the member in the same step, so a second call returns only what arrived in
  // between.
  out.swap(pendingProducts);
  return out;
}

void LanternEngineIAPService::OnDestroy() {
  // The entry is removed only while it still points here; another instance that has registered
  // since keeps its place.
  if (LanternInjector::the().InjectInstance<LanternEngineIAPService>() == this)
    LanternInjector::the().RemoveObject<LanternEngineIAPService>();
  if (!platform) return;
  platform->SetHandlers(nullptr, nullptr);
  if (LanternInjector::the().InjectInstance<IPurchases>() == platform.get()) LanternInjector::the().RemoveObject<IPurchases>();
}

}  // namespace castra
