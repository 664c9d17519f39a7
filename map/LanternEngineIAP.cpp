#include "map/LanternEngineIAP.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "map/CardsController.h"
#include "map/OfferPackLookup.h"
#include "map/OfferPacksManager.h"
#include "map/UICanvasClaimPurchase.h"
#include "map/UIMapController.h"
#include "map/UIStoreMenu.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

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
    default: return CardGrade::Bronze;
  }
}
}  // namespace

void LanternEngineIAP::Awake() { LanternInjector::the().SetObject<LanternEngineIAP>(this); }

void LanternEngineIAP::Start() { Attach(); }

void LanternEngineIAP::Update() {
  // The purchase service may come up after the scene; receipts wait for it.
  if (store() != attached_) Attach();
  offersExist = attached_ && attached_->IsReady();
}

void LanternEngineIAP::OnDestroy() {
  if (attached_ && store() == attached_) attached_->SetHandlers(nullptr, nullptr);
  attached_ = nullptr;
  if (LanternInjector::the().InjectInstance<LanternEngineIAP>() == this)
    LanternInjector::the().RemoveObject<LanternEngineIAP>();
}

IPurchases* LanternEngineIAP::store() const { return LanternInjector::the().InjectInstance<IPurchases>(); }

void LanternEngineIAP::Attach() {
  attached_ = store();
  if (!attached_) return;
  attached_->SetHandlers([this](const StoreReceipt& r) { OnConfirmed(r); },
                         [this](const std::string& id, const std::string& why) { OnFailed(id, why); });
  offersExist = attached_->IsReady();
}

void LanternEngineIAP::PurchaseIAP(int index) {
  IPurchases* s = store();
  if (!s || !s->IsReady()) {
    engine::Log::Error("IAP - the purchase service is not initialised; gem pack " + std::to_string(index) + " not bought");
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= iapProducts.size() || !s->Product(iapProducts[static_cast<size_t>(index)])) {
    engine::Log::Error("IAP - no gem pack product " + std::to_string(index));
    return;
  }
  s->Purchase(iapProducts[static_cast<size_t>(index)]);
}

void LanternEngineIAP::PurchaseOffer(int index) {
  IPurchases* s = store();
  if (!s || !s->IsReady()) {
    engine::Log::Error("IAP - the purchase service is not initialised; offer " + std::to_string(index) + " not bought");
    return;
  }
  const StoreProduct* p = index >= 0 && static_cast<size_t>(index) < offerProducts.size()
                              ? s->Product(offerProducts[static_cast<size_t>(index)])
                              : nullptr;
  if (!p || !p->available) {
    engine::Log::Error("IAP - offer product " + std::to_string(index) + " is missing or unavailable");
    return;
  }
  s->Purchase(p->id);
}

std::string LanternEngineIAP::GetPrice(int index, bool isOffer) const {
  const auto& list = isOffer ? offerProducts : iapProducts;
  IPurchases* s = store();
  if (!s || index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  const StoreProduct* p = s->Product(list[static_cast<size_t>(index)]);
  return p ? p->priceText : std::string{};
}

std::string LanternEngineIAP::GetOfferID(int index) const {
  return index >= 0 && static_cast<size_t>(index) < offerProducts.size() ? offerProducts[static_cast<size_t>(index)]
                                                                          : std::string{};
}

int LanternEngineIAP::GetIAPIndexByName(const std::string& productName, bool isOffer) const {
  const auto& list = isOffer ? offerProducts : iapProducts;
  for (size_t i = 0; i < list.size(); ++i)
    if (SameIgnoringCase(list[i], productName)) return static_cast<int>(i);
  return -1;
}

std::string LanternEngineIAP::GetPriceByName(const std::string& productName, bool isOffer) const {
  const int i = GetIAPIndexByName(productName, isOffer);
  return i < 0 ? std::string{} : GetPrice(i, isOffer);
}

double LanternEngineIAP::GetIAPPriceDec(const std::string& productName) const {
  const int i = GetIAPIndexByName(productName, true);
  IPurchases* s = store();
  const StoreProduct* p = i >= 0 && s ? s->Product(offerProducts[static_cast<size_t>(i)]) : nullptr;
  return p ? p->price : 0.0;
}

std::string LanternEngineIAP::GetIAPPriceSymbol(const std::string& productName) const {
  const int i = GetIAPIndexByName(productName, true);
  IPurchases* s = store();
  const StoreProduct* p = i >= 0 && s ? s->Product(offerProducts[static_cast<size_t>(i)]) : nullptr;
  return p ? p->isoCurrency : std::string("-");
}

bool LanternEngineIAP::Delivered(const std::string& id) const {
  const auto ids = DeliveredList();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void LanternEngineIAP::RecordDelivered(const std::string& id) {
  auto ids = DeliveredList();
  ids.push_back(id);
  if (ids.size() > static_cast<size_t>(kDeliveredKept)) ids.erase(ids.begin(), ids.end() - kDeliveredKept);
  std::string text;
  for (const auto& s : ids) text += s + "\n";
  engine::Prefs::SetString(DELIVERED_KEY, text);
}

void LanternEngineIAP::OnConfirmed(const StoreReceipt& receipt) {
  IPurchases* s = store();
  if (Delivered(receipt.transactionId)) {
    // Granted before (a repeated answer, or a start-up after a crash): only the report.
    if (engine::Prefs::Save() && s) s->ConfirmDelivered(receipt.transactionId);
    return;
  }
  const int gemPack = GetIAPIndexByName(receipt.productId, false);
  const int offer = GetIAPIndexByName(receipt.productId, true);
  if (gemPack < 0 && offer < 0) {
    engine::Log::Error("IAP - receipt " + receipt.transactionId + " names unknown product \"" + receipt.productId +
                       "\"; nothing granted");
    return;
  }
  if (gemPack >= 0) GrantGems(gemPack);
  else GrantOffer(offerProducts[static_cast<size_t>(offer)]);
  RecordDelivered(receipt.transactionId);
  PlayerPrefsController::CheckpointSave();
  // The grant must be on disk before the store forgets the receipt.
  if (!engine::Prefs::Save()) {
    engine::Log::Error("IAP - the grant of " + receipt.transactionId + " could not be saved; the store keeps it");
  } else if (s) {
    s->ConfirmDelivered(receipt.transactionId);
  }
  if (std::function<void()> done = std::move(OfferPurchased)) {
    OfferPurchased = nullptr;
    done();
  }
}

void LanternEngineIAP::OnFailed(const std::string& productId, const std::string& reason) {
  engine::Log::Warning("IAP - purchase of \"" + productId + "\" failed: " + reason);
}

void LanternEngineIAP::GrantGems(int index) {
  const int reward = index >= 0 && static_cast<size_t>(index) < C::iapReward.size() ? C::iapReward[static_cast<size_t>(index)] : 0;
  P::playerGems(P::playerGems() + reward);
  P::indexPurchased(std::max(P::indexPurchased(), index));
  P::vipUser(true);
  RefreshCounters();
}

void LanternEngineIAP::GrantOffer(const std::string& productId) {
  const int packIndex = OfferPackLookup::IndexOfProduct(productId);
  const OfferPackDefinition* pack = OfferPackLookup::At(packIndex);
  if (!pack) {
    engine::Log::Error("IAP - no offer packs are configured; \"" + productId + "\" grants nothing");
    return;
  }
  IAnalytics* analytics = LanternInjector::the().InjectInstance<IAnalytics>();
  bool cards = false;
  for (const OfferPackItemDefinition& item : pack->Items) {
    switch (item.ItemType) {
      case PackItemTypes::GEMS:
        P::playerGems(P::playerGems() + item.Amount);
        if (analytics)
          analytics->SendCustomAnalitic("earnHard", {{"hardEarnSource", "OfferPack"},
                                                     {"currentWave", std::to_string(P::playerWave())},
                                                     {"amount", std::to_string(item.Amount)}});
        break;
      case PackItemTypes::GOLD:
        P::playerMoney(P::playerMoney() + static_cast<float>(C::GetGoldAmountInOfferPack(item.Amount)));
        break;
      case PackItemTypes::CARD:
        for (int i = 0; i < item.Amount; ++i)
          CardsController::AddToCollection(CardsController::DrawCard(static_cast<int>(GradeOf(item.SubItemType))));
        cards = true;
        break;
      case PackItemTypes::SKILLPOINT: P::playerExpPoints(P::playerExpPoints() + item.Amount); break;
    }
  }
  if (cards) P::SaveCards();

  // The packs on sale move on here, in the save that holds the items, so no late grant
  // leaves a bought pack on sale.
  if (OfferPacksManager* m = LanternInjector::the().InjectInstance<OfferPacksManager>()) {
    const int fixed = m->CurrentFixedOfferId();
    if (packIndex == fixed) {
      m->UpdateFixedOffer();
      if (m->CurrentFixedOfferId() == m->CurrentSecondOfferId()) m->UpdateSecondOffer();
    } else if (packIndex == m->CurrentSecondOfferId()) {
      if (fixed == 0) m->UpdateFixedOffer();
      m->UpdateSecondOffer();
    }
  }
  RefreshCounters();
  if (engine::GameObject* go = engine::Resources::Instantiate(CLAIM_PATH))
    if (auto* claim = go->GetComponent<UICanvasClaimPurchase>()) claim->ShowPack(packIndex);
}

void LanternEngineIAP::RefreshCounters() {
  if (UIStoreMenu* storeMenu = LanternInjector::the().InjectInstance<UIStoreMenu>()) storeMenu->UpdateGemsUI();
  if (UIMapController* map = LanternInjector::the().InjectInstance<UIMapController>()) {
    map->UpdateUIGems(false);
    map->UpdateTopStats();
  }
}

}  // namespace castra
