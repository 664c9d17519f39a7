/*
 * Sells gem packs and offers: it keeps their prices, starts purchases and turns confirmed receipts
 * into goods. Awake loads the catalogue, Start shows cached prices and grants waiting receipts,
 * and Update attaches to a store that appears later and fetches live prices once it is ready.
 * Purchase only asks the store; goods arrive through OnConfirmed, which grants them, records the
 * transaction id, saves, and only then reports delivery. Names, product ids, prices and rewards
 * are parallel lists, so one index has to mean the same product in each of them.
 */
#include "map/LanternEngineIAP.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "map/CardsController.h"
#include "map/OfferPackLookup.h"
#include "map/OfferPacksManager.h"
#include "map/UICanvasClaimPurchase.h"
#include "map/UIMapController.h"
#include "map/UIStoreMenu.h"
#include "services/LanternEngineIAPConfiguration.h"
#include "services/LanternEngineIAPService.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"
#include "ui/UIController.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;
using Service = LanternEngineIAPService;

// Each prefix is followed by a list position, as in lanternEngine_IapPrice_2. A cached price
// therefore belongs to a position, not a product, and changing the catalogue's order would pair it
// with another product until live prices arrive.
constexpr const char* kIapPrice = "lanternEngine_IapPrice_";
constexpr const char* kIapCurrency = "lanternEngine_IapCurrency_";
constexpr const char* kOfferPrice = "lanternEngine_OfferPrice_";
constexpr const char* kOfferLocPrice = "lanternEngine_OfferPrice_LocPrice_";
constexpr const char* kOfferIso = "lanternEngine_OfferPrice_IsoCode_";

std::string Key(const char* prefix, size_t i) { return prefix + std::to_string(i); }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The casts matter because tolower is undefined for a negative char, which a non-ASCII byte can
  // be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns a copy of the element, or a default value when the index is out of range: an empty
// string, 0 or a null pointer. Callers rely on this to pass on the -1 of a failed name search
// without checking it.
template <class List>
auto At(const List& list, int index) -> typename List::value_type {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                 : typename List::value_type{};
}

// The record is one id per line, oldest first; RecordDelivered depends on that order when it drops
// old ids.
std::vector<std::string> DeliveredList() {
  std::vector<std::string> ids;
  std::istringstream in(engine::Prefs::GetString(LanternEngineIAP::DELIVERED_KEY, ""));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) ids.push_back(line);
  return ids;
}

CardGrade GradeOf(PackSubItemTypes sub) {
  switch (sub) {
    case PackSubItemTypes::SILVER: return CardGrade::Silver;
    case PackSubItemTypes::GOLD: return CardGrade::Gold;
    // Any other subtype, including one that does not name a card grade, yields bronze.
    default: return CardGrade::Bronze;
  }
}

Service* PurchaseService() { return LanternInjector::the().InjectInstance<LanternEngineIAPService>(); }
IGameAnalytics* GameAnalytics() { return LanternInjector::the().InjectInstance<IGameAnalytics>(); }
}  // namespace

void LanternEngineIAP::Awake() {
  LanternInjector::the().SetObject<LanternEngineIAP>(this);
  const auto* config = LanternInjector::the().InjectInstance<LanternEngineIAPConfiguration>();
  const StoreCatalogue c = config ? config->catalogue : StoreCatalogue::Load();
  namesIAP = c.nameIAP;
  skuIAP = c.skuIAP;
  offerName = c.offerName;
  offerSku = c.offerSku;
}

// Needs the catalogue from Awake, since a waiting receipt is matched against the product ids.
// Those receipts are granted before Attach installs the handlers for new ones.
void LanternEngineIAP::Start() {
  SetDefaultPrices();
  // Purchases the store confirmed while no scene of the game listened: granted now.
  if (Service* service = PurchaseService(); service && service->IsInitialized())
    for (const StoreReceipt& r : service->TakePending()) OnConfirmed(r);
  Attach();
}

void LanternEngineIAP::Update() {
  // The purchase service may come up after the scene; receipts wait for it.
  if (store() != attached_) Attach();
  // livePrices_ stops this from asking the store for prices every frame; until it is set, the
  // cached prices stay in use.
  if (!livePrices_ && attached_ && attached_->IsReady()) SetPrices();
}

void LanternEngineIAP::OnDestroy() {
  // The handlers capture this object, so they must be replaced before it goes. The service takes
  // over listening if it exists; otherwise they are cleared. The comparison keeps the code from
  // calling through attached_ when another store has taken its place.
  if (attached_ && store() == attached_) {
    if (Service* service = PurchaseService())
      service->Listen();
    else
      attached_->SetHandlers(nullptr, nullptr);
  }
  attached_ = nullptr;
  // Another instance may have registered itself by now, and its registration must stay.
  if (LanternInjector::the().InjectInstance<LanternEngineIAP>() == this)
    LanternInjector::the().RemoveObject<LanternEngineIAP>();
}

IPurchases* LanternEngineIAP::store() const { return LanternInjector::the().InjectInstance<IPurchases>(); }

void LanternEngineIAP::Attach() {
  // With no store this leaves attached_ null, and Update calls Attach again as soon as one
  // appears.
  attached_ = store();
  if (!attached_) return;
  attached_->SetHandlers([this](const StoreReceipt& r) { OnConfirmed(r); },
                         [this](const std::string& id, const std::string& why) { OnFailed(id, why); });
  if (attached_->IsReady()) SetPrices();
}

// --- Prices ---------------------------------------------------------------------------------

void LanternEngineIAP::SetDefaultPrices() {
  // Sized to the product list so that indexes line up; a product without a cached price keeps an
  // empty string.
  currencyIAP.assign(skuIAP.size(), {});
  pricesIAP.assign(skuIAP.size(), {});
  for (size_t i = 0; i < skuIAP.size(); ++i) {
    if (!engine::Prefs::HasKey(Key(kIapPrice, i))) continue;
    currencyIAP[i] = engine::Prefs::GetString(Key(kIapCurrency, i));
    pricesIAP[i] = engine::Prefs::GetString(Key(kIapPrice, i));
  }
  pricesDecIAP.clear();
  pricesSymbIAP.clear();
  offerPrices.assign(offerSku.size(), {});
  // An offer needs both a product id and a name, so the loop ends at the shorter list. The name is
  // the key of the two maps below.
  for (size_t i = 0; i < offerSku.size() && i < offerName.size(); ++i) {
    if (!engine::Prefs::HasKey(Key(kOfferPrice, i))) continue;
    offerPrices[i] = engine::Prefs::GetString(Key(kOfferPrice, i));
    pricesDecIAP[offerName[i]] = engine::Prefs::GetFloat(Key(kOfferLocPrice, i));
    pricesSymbIAP[offerName[i]] = engine::Prefs::GetString(Key(kOfferIso, i));
  }
}

void LanternEngineIAP::SetPrices() {
  IPurchases* s = store();
  if (!s || !s->IsReady()) return;
  // Set even if some products turn out to be unlisted, so Update does not retry for them.
  livePrices_ = true;
  // Clearing first removes the cached prices shown so far. A product the store does not list then
  // has an empty price, although its old cache entry remains in Prefs.
  currencyIAP.assign(skuIAP.size(), {});
  pricesIAP.assign(skuIAP.size(), {});
  offerPrices.assign(offerSku.size(), {});
  pricesDecIAP.clear();
  pricesSymbIAP.clear();
  for (size_t i = 0; i < skuIAP.size(); ++i) {
    const StoreProduct* p = s->Product(skuIAP[i]);
    if (!p) continue;  // not listed: no price, nothing cached
    currencyIAP[i] = p->isoCurrency;
    pricesIAP[i] = p->priceText;
    engine::Prefs::SetString(Key(kIapCurrency, i), p->isoCurrency);
    engine::Prefs::SetString(Key(kIapPrice, i), p->priceText);
  }
  for (size_t i = 0; i < offerSku.size() && i < offerName.size(); ++i) {
    const StoreProduct* p = s->Product(offerSku[i]);
    if (!p) continue;
    offerPrices[i] = p->priceText;
    pricesDecIAP[offerName[i]] = p->price;
    pricesSymbIAP[offerName[i]] = p->isoCurrency;
    engine::Prefs::SetString(Key(kOfferPrice, i), p->priceText);
    engine::Prefs::SetFloat(Key(kOfferLocPrice, i), static_cast<float>(p->price));
    engine::Prefs::SetString(Key(kOfferIso, i), p->isoCurrency);
    offersExist = true;
  }
}

std::string LanternEngineIAP::GetPrice(int index, bool offer) const { return At(offer ? offerPrices : pricesIAP, index); }

std::string LanternEngineIAP::GetOfferID(int index) const { return At(offerSku, index); }

// Offer names match in any letter case, gem pack names only exactly. The first match wins, and -1
// means there is none.
int LanternEngineIAP::GetIAPIndexByName(const std::string& productName, bool offer) const {
  const auto& names = offer ? offerName : namesIAP;
  for (size_t i = 0; i < names.size(); ++i)
    if (offer ? SameIgnoringCase(names[i], productName) : names[i] == productName) return static_cast<int>(i);
  return -1;
}

std::string LanternEngineIAP::GetPriceByName(const std::string& productName, bool offer) const {
  return GetPrice(GetIAPIndexByName(productName, offer), offer);
}

double LanternEngineIAP::GetIAPPriceDec(const std::string& productName) const {
  // The map is keyed by the catalogue's spelling, so the name goes through its index first: asking
  // for "STARTER" would find an offer listed as "Starter". An offer without a price gives 0.
  auto it = pricesDecIAP.find(At(offerName, GetIAPIndexByName(productName, true)));
  return it == pricesDecIAP.end() ? 0.0 : it->second;
}

std::string LanternEngineIAP::GetIAPPriceSymbol(const std::string& productName) const {
  auto it = pricesSymbIAP.find(At(offerName, GetIAPIndexByName(productName, true)));
  return it == pricesSymbIAP.end() ? std::string("-") : it->second;
}

// --- Buying ---------------------------------------------------------------------------------

void LanternEngineIAP::PurchaseIAP(int index) { Purchase(skuIAP, index, "gem pack"); }
void LanternEngineIAP::PurchaseOffer(int index) { Purchase(offerSku, index, "offer"); }

// Checks the service, the index and the product in that order, logging and returning at the first
// failure. The index is checked here because ids is then read directly.
void LanternEngineIAP::Purchase(const std::vector<std::string>& ids, int index, const char* what) {
  const std::string which = std::string(what) + " " + std::to_string(index);
  IPurchases* s = store();
  if (!s || !s->IsReady()) {
    engine::Log::Error("IAP - the purchase service is not initialised; " + which + " not bought");
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= ids.size()) {
    engine::Log::Error("IAP - there is no " + which + "; nothing bought");
    return;
  }
  const StoreProduct* p = s->Product(ids[static_cast<size_t>(index)]);
  if (!p || !p->available) {
    engine::Log::Error("IAP - " + which + " (\"" + ids[static_cast<size_t>(index)] + "\") is missing or unavailable");
    return;
  }
  engine::Log::Info("IAP - buying \"" + p->id + "\"");
  // Acceptance by the store grants nothing; the goods wait for OnConfirmed.
  if (!s->Purchase(p->id)) engine::Log::Error("IAP - the store refused \"" + p->id + "\"");
}

void LanternEngineIAP::OnFailed(const std::string& productId, const std::string& reason) {
  engine::Log::Warning("IAP - purchase of \"" + productId + "\" failed: " + reason);
}

// Leaves its answer in indexBought and isOffer. On failure both keep the values of an earlier
// purchase, so the caller must test the result before using them. The search does not stop at a
// match: a later entry replaces an earlier one, and an id in both lists counts as an offer.
bool LanternEngineIAP::DetermineProduct(const std::string& storeId) {
  bool found = false;
  for (size_t i = 0; i < skuIAP.size(); ++i)
    if (skuIAP[i] == storeId) {
      indexBought = static_cast<int>(i);
      isOffer = false;
      found = true;
    }
  for (size_t i = 0; i < offerSku.size(); ++i)
    if (offerSku[i] == storeId) {
      indexBought = static_cast<int>(i);
      isOffer = true;
      found = true;
    }
  return found;
}

// --- The grant ------------------------------------------------------------------------------

bool LanternEngineIAP::Delivered(const std::string& id) const {
  const auto ids = DeliveredList();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Only changes the value in Prefs; saving is left to the caller so that the mark and the goods can
// be written together.
void LanternEngineIAP::RecordDelivered(const std::string& id) {
  auto ids = DeliveredList();
  ids.push_back(id);
  // Drops the oldest ids beyond the limit: if the limit were 3, adding a fourth id would remove
  // the first. A receipt older than the kept range would no longer be recognised as delivered.
  if (ids.size() > static_cast<size_t>(kDeliveredKept)) ids.erase(ids.begin(), ids.end() - kDeliveredKept);
  std::string text;
  for (const auto& s : ids) text += s + "\n";
  engine::Prefs::SetString(DELIVERED_KEY, text);
}

// Handles fresh and waiting receipts alike. The transaction id, not the product, identifies a
// repeat, so buying the same pack twice grants it twice.
void LanternEngineIAP::OnConfirmed(const StoreReceipt& receipt) {
  IPurchases* s = store();
  if (Delivered(receipt.transactionId)) {
    // Granted before (a repeated answer, or a start-up after a crash): only the report.
    if (engine::Prefs::Save() && s) s->ConfirmDelivered(receipt.transactionId);
    return;
  }
  if (!DetermineProduct(receipt.productId)) {
    engine::Log::Error("IAP - receipt " + receipt.transactionId + " names unknown product \"" + receipt.productId +
                       "\"; nothing granted, the store keeps it open");
    return;
  }
  {
    // The grant and the mark that it was made reach the file in one commit: a kill between
    // two commits would leave the gems saved and the receipt owed, to be granted again.
    engine::Prefs::Hold hold;
    // Code reached from here calls Save itself, for example SaveIndexPurchased; the hold keeps
    // such calls from writing the goods without the mark.
    ConsumeIAP(indexBought, isOffer);
    RecordDelivered(receipt.transactionId);
  }
  PlayerPrefsController::CheckpointSave();
  // The grant must be on disk before the store forgets the receipt.
  if (!engine::Prefs::Save()) {
    // The id is already in Prefs, so a repeat of this receipt in the same run skips the grant and
    // only tries the save again.
    engine::Log::Error("IAP - the grant of " + receipt.transactionId + " could not be saved; the store keeps it");
  } else if (s) {
    s->ConfirmDelivered(receipt.transactionId);
  }
  if (ILanternEngine* e = LanternInjector::the().InjectInstance<ILanternEngine>()) e->CloudSaveGame("");
  // The callback is moved out and cleared before it runs, so it fires once and may install a new
  // one for the next purchase. The explicit null is needed because a moved-from function has no
  // specified content. It also runs when the save failed, since the goods are already granted in
  // memory.
  if (std::function<void()> done = std::move(OfferPurchased)) {
    OfferPurchased = nullptr;
    done();
  }
}

// Both kinds of purchase make the player a VIP. The index counts within the list that offer
// selects, so gem pack 1 and offer 1 are different products.
void LanternEngineIAP::ConsumeIAP(int index, bool offer) {
  engine::Log::Info(std::string("IAP - granting ") + (offer ? "offer " : "gem pack ") + std::to_string(index));
  P::vipUser(true);
  if (offer) {
    GrantOffer(index);
    SendIAPAnalitic(index, ItemType::OFFER_PACK);
  } else {
    // An index without a configured reward gives 0 gems, while the rest of the purchase is still
    // processed.
    const int gems = At(C::iapReward, index);
    P::playerGems(stored::SaturatingAdd(keys::kPlayerGems, P::playerGems(), gems));
    DropGems(index);
    SendEarnHard(gems);
    SaveIndexPurchased(index);
    SendIAPAnalitic(index, ItemType::GEMS);
  }
  IGameAnalytics* named = GameAnalytics();
  // The stored flags make each event a one-time one. They are set even when no analytics service
  // is present, so the event is not sent later.
  if (engine::Prefs::GetInt("BuyAny", 0) == 0) {
    if (named) named->SendNamedAnalitic("Promo_Buy_Any");
    engine::Prefs::SetInt("BuyAny", 1);
  }
  // Position decides here, not price: index 0 of either list does not count, and index 1 or above
  // does.
  if (engine::Prefs::GetInt("Buy499", 0) == 0 && index >= 1) {
    if (named) named->SendNamedAnalitic("Promo_Buy_499");
    engine::Prefs::SetInt("Buy499", 1);
  }
  if (named) named->SetUserProp("VIPUser", P::vipUser() ? "True" : "False");
}

// Goes from the offer's index to its name and from there to a pack index, which need not be the
// same number. Returns the pack index, or -1 when there is no pack. Items are added before the
// offers move on and the claim window is shown.
int LanternEngineIAP::GrantOffer(int index) {
  const int packIndex = OfferPackLookup::IndexOfProduct(At(offerName, index));
  const OfferPackDefinition* pack = OfferPackLookup::At(packIndex);
  if (!pack) {
    engine::Log::Error("IAP - no offer packs are configured; offer " + std::to_string(index) + " grants nothing");
    return -1;
  }
  bool cards = false;
  for (const OfferPackItemDefinition& item : pack->Items) {
    switch (item.ItemType) {
      case PackItemTypes::GEMS:
        P::playerGems(stored::SaturatingAdd(keys::kPlayerGems, P::playerGems(), item.Amount));
        SendEarnHard(item.Amount);
        break;
      case PackItemTypes::GOLD:
        // Amount is not the gold itself for this item; the configuration converts it to the sum
        // that is added.
        P::playerMoney(P::playerMoney() + static_cast<float>(C::GetGoldAmountInOfferPack(item.Amount)));
        break;
      case PackItemTypes::CARD:
        // Each unit is a separate draw, so an amount of 3 can give three different cards of the
        // grade.
        for (int i = 0; i < item.Amount; ++i)
          CardsController::AddToCollection(CardsController::DrawCard(static_cast<int>(GradeOf(item.SubItemType))));
        cards = true;
        break;
      case PackItemTypes::SKILLPOINT: P::playerExpPoints(P::playerExpPoints() + item.Amount); break;
    }
  }
  // Saved once after the last item, not after each card.
  if (cards) P::SaveCards();
  MoveOffersOn(packIndex);
  if (engine::GameObject* go = engine::Resources::Instantiate(CLAIM_PATH))
    if (auto* claim = go->GetComponent<UICanvasClaimPurchase>()) claim->ShowPack(packIndex);
  DropPackItems();
  return packIndex;
}

void LanternEngineIAP::MoveOffersOn(int packIndex) {
  // The packs on sale move on here, in the save that holds the items, so no late grant
  // leaves a bought pack on sale.
  OfferPacksManager* m = LanternInjector::the().InjectInstance<OfferPacksManager>();
  if (!m) return;
  // Read before any update, because the tests below are about the offers on sale when the pack was
  // bought.
  const int fixed = m->CurrentFixedOfferId();
  if (packIndex == fixed) {
    m->UpdateFixedOffer();
    // If the fixed slot steps onto the pack in the second slot, the second moves too, so both do
    // not show the same one. With 2 and 3 on sale, a fixed slot that goes from 2 to 3 pushes the
    // second past 3.
    if (m->CurrentFixedOfferId() == m->CurrentSecondOfferId()) m->UpdateSecondOffer();
  } else if (packIndex == m->CurrentSecondOfferId()) {
    // Buying the second offer while the fixed slot is still at 0 moves both, the fixed one first.
    // A pack in neither slot changes nothing.
    if (fixed == 0) m->UpdateFixedOffer();
    m->UpdateSecondOffer();
  }
}

void LanternEngineIAP::SendEarnHard(int amount) {
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("earnHard", {{"hardEarnSource", "IAP"},
                                       {"currentWave", std::to_string(P::playerWave())},
                                       {"amountRangeHard", AnaliticConstants::GetRangeHard(static_cast<float>(amount))}});
}

// Uses the service's own price tables and not the localised text in pricesIAP, because the
// currency is reported as USD whatever the player's store shows.
void LanternEngineIAP::SendIAPAnalitic(int index, ItemType type) {
  std::string id, price;
  if (type == ItemType::OFFER_PACK) {
    id = At(offerSku, index);
    // At gives a null pointer for a missing entry, and a string cannot be built from null, hence
    // the test before the assignment.
    price = At(Service::offerPrice, index) ? At(Service::offerPrice, index) : "";
  } else if (type == ItemType::GEMS) {
    id = At(skuIAP, index);
    price = At(Service::iapPrice, index) ? At(Service::iapPrice, index) : "";
  }
  const std::string wave = std::to_string(P::playerWave());
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("Purchase",
                          {{"currentWave", wave},
                           {"iapID", id},
                           {"iapPrice", price},
                           {"currentScreen", AnaliticConstants::GetScreenName(static_cast<int>(MainController::worldScreen))}});
  if (IGameAnalytics* g = GameAnalytics()) g->SendAttributionPurchase(id, "USD", price, {{"currentWave", wave}});
}

void LanternEngineIAP::SaveIndexPurchased(int index) {
  // Keeps the highest gem pack index bought: after pack 3, buying pack 1 leaves 3 stored.
  if (P::indexPurchased() < index) P::indexPurchased(index);
  engine::Prefs::Save();
}

// --- What the player sees -------------------------------------------------------------------

void LanternEngineIAP::DropGems(int index) {
  // The number of crystals grows with the pack: index 0 drops 5 and index 2 drops 15.
  for (int i = 0; i < 5 * index + 5; ++i) engine::Resources::Instantiate(CRYSTAL_PATH);
  UpdateView();
}

void LanternEngineIAP::DropPackItems() {
  for (int i = 0; i < kPackIcons; ++i) engine::Resources::Instantiate(PACK_ICON_PATH);
  UpdateView();
}

// Refreshes the store menu if there is one, then the displays of the active scene. A controller
// that is not registered is skipped, so a purchase granted during start-up can pass through here.
void LanternEngineIAP::UpdateView() {
  if (UIStoreMenu* storeMenu = LanternInjector::the().InjectInstance<UIStoreMenu>()) storeMenu->UpdateGemsUI();
  const std::string scene = world().scenes().activeSceneName();
  if (scene == "MainScene") {
    if (UIController* ui = LanternInjector::the().InjectInstance<UIController>()) {
      ui->UpdateUIGems(false);
      ui->UpdateUIUpgrade();
    }
  } else if (scene == "MapScene") {
    if (UIMapController* map = LanternInjector::the().InjectInstance<UIMapController>()) {
      map->UpdateUIGems(false);
      map->UpdateTopStats();
    }
  }
}

}  // namespace castra
