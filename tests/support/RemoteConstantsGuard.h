/*
 * Takes a snapshot of a fixed set of static configuration values at construction and writes the
 * copies back at destruction, so its scope bounds the changes. It resets nothing at the start: a
 * guard made after a value has changed restores the changed value, so make it first. A newly
 * covered constant needs a field, a read in the constructor and a write in the destructor.
 */
#pragma once
// Puts back, when it goes, every constant remote configuration may override, so a test
// that copies values leaves the next one the compiled set.
#include "state/ConfigPrefsController.h"
#include "state/OfferPackTable.h"
#include "state/PlayerPrefsController.h"

namespace castra::test {

class RemoteConstantsGuard {
  using C = ConfigPrefsController;

 public:
  // The fields hold copies, not references, so assigning to the statics later leaves the snapshot
  // alone.
  RemoteConstantsGuard()
      : addresses_{C::TIMERETRIEVER_HTTP, C::TIMERETRIEVER_HTTPS, C::FALLBACK_HTTP, C::FALLBACK_HTTPS},
        currency_(C::currencyNotFloat),
        ints_{C::offerPackMinWave, C::offerPackInterval, C::variableOfferPackTime, C::amountOfOfferPacks,
              C::tavernWaveUnlockCondition, C::offerMinWave, C::offerWaveFlag, C::adsVideoMinWave,
              C::adsVideoCounterFlag, C::adsWaveFlag, C::store_herobarbarian_price, C::store_herogladiator_price,
              C::store_heroroman_price, C::heroTutorialWaveUnlock},
        packs_(C::offerPacks),
        chests_(C::storePriceChest),
        mercs_(C::storePriceMercenary),
        enabled_(C::offerspacks_enabled),
        android81_(C::android81Interstitials),
        duration_(C::offerDuration),
        money_(C::adsVideoMoneyPerWave),
        adModel_(PlayerPrefsController::remoteAdModelToSet),
        loaded_(OfferPackTable::loaded) {}
  ~RemoteConstantsGuard() {
    C::TIMERETRIEVER_HTTP = addresses_[0];
    C::TIMERETRIEVER_HTTPS = addresses_[1];
    C::FALLBACK_HTTP = addresses_[2];
    C::FALLBACK_HTTPS = addresses_[3];
    C::currencyNotFloat = currency_;
    // These pointers keep the order of the ints_ initialiser, because the two lists are paired
    // only by index: ints[4] and ints_[4] both stand for tavernWaveUnlockCondition. Swapping two
    // names in one list alone would still compile and cross their values.
    int* ints[] = {&C::offerPackMinWave, &C::offerPackInterval, &C::variableOfferPackTime, &C::amountOfOfferPacks,
                   &C::tavernWaveUnlockCondition, &C::offerMinWave, &C::offerWaveFlag, &C::adsVideoMinWave,
                   &C::adsVideoCounterFlag, &C::adsWaveFlag, &C::store_herobarbarian_price,
                   &C::store_herogladiator_price, &C::store_heroroman_price, &C::heroTutorialWaveUnlock};
    for (size_t i = 0; i < std::size(ints); ++i) *ints[i] = ints_[i];
    C::offerPacks = packs_;
    C::storePriceChest = chests_;
    C::storePriceMercenary = mercs_;
    C::offerspacks_enabled = enabled_;
    C::android81Interstitials = android81_;
    C::offerDuration = duration_;
    C::adsVideoMoneyPerWave = money_;
    PlayerPrefsController::remoteAdModelToSet = adModel_;
    OfferPackTable::loaded = loaded_;
  }

 private:
  std::array<std::string, 4> addresses_;
  std::string currency_;
  // The size matches both lists of 14; a missing initialiser would leave a 0 that the destructor
  // writes back.
  std::array<int, 14> ints_;
  std::vector<OfferPackDefinition> packs_;
  std::array<int, 3> chests_;
  std::array<int, 9> mercs_;
  bool enabled_, android81_;
  float duration_;
  double money_;
  AdModel adModel_;
  bool loaded_;
};

}  // namespace castra::test
