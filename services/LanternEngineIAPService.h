#pragma once
// The purchase service's start-up component (the game's side of purchases is
// LanternEngineIAP, in the game's scenes). It connects the store with the configured
// catalogue, registers it as the IPurchases of the registry, and holds every receipt the
// store hands over while no game side listens (during start-up, or between scenes): those
// stay Pending at the store and are granted when the next scene's game side starts.
// Without a platform store it uses the simulator at the default prices.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/AbstractLanternEngineComponent.h"
#include "services/IPurchases.h"
#include "services/LanternEngineIAPConfiguration.h"

namespace castra {

class LanternEngineIAPService : public AbstractLanternEngineComponent {
 public:
  // Default USD prices of the six gem packs and seven offers: the simulator's prices and
  // the amounts reported with each purchase.
  static constexpr std::array<const char*, 6> iapPrice = {".99", "4.99", "9.99", "19.99", "49.99", "99.99"};
  static constexpr std::array<int, 6> iapPriceCents = {99, 499, 999, 1999, 4999, 9999};
  static constexpr std::array<const char*, 7> offerPrice = {"2.99", "6.99", "14.99", "24.99", "69.99", "99.99", "49.99"};
  static constexpr std::array<int, 7> offerPriceCents = {299, 699, 1499, 2499, 6999, 9999, 4999};

  // The store; set before Initialize (tests, a platform build). Null: the simulator.
  std::shared_ptr<IPurchases> platform;
  // Receipts held while no game side listens, in the order they came.
  std::vector<StoreReceipt> pendingProducts;

  void Initialize(LanternEngine* engine, const LanternEngineIAPConfiguration& configuration);
  // The store has started and answers.
  bool IsInitialized() const;
  // The held receipts, handed over once.
  std::vector<StoreReceipt> TakePending();
  // Takes the store's answers back (the game side is going away).
  void Listen();

  void OnDestroy() override;

 private:
  void OnStarted(bool ok, const std::string& reason);
  void Hold(const StoreReceipt& receipt);
};

}  // namespace castra
