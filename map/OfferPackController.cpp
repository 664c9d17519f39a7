/*
 * Fills the two offer views and starts purchases from them. The pack indices come from
 * OfferPacksManager, OfferPackLookup::At turns them into definitions, and ShowOffer writes items,
 * price and undiscounted price into a view. Start hooks Initialize to the time signal; Initialize
 * draws both packs and subscribes to changes of the variable pack. Buy leaves a callback with the
 * store object that redraws the panel after the purchase.
 */
#include "map/OfferPackController.h"

#include <cctype>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UIMenuHost.h"
#include "map/LanternEngineIAP.h"
#include "map/OfferPackLookup.h"
#include "map/OfferPacksManager.h"
#include "map/UIPurchaseItem.h"
#include "state/ConfigPrefsController.h"
#include "state/OfferPackDefinition.h"

namespace castra {

namespace {
LanternEngineIAP* Iap() { return LanternInjector::the().InjectInstance<LanternEngineIAP>(); }
}  // namespace

OfferPacksManager* OfferPackController::manager() const {
  return LanternInjector::the().InjectInstance<OfferPacksManager>();
}

void OfferPackController::Start() {
  if (auto* t = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>())
    if (!t->onTimeRetrieved.HasCallback(LanternSignal::CallbackType(this, &OfferPackController::Initialize)))
      t->onTimeRetrieved.AddCallback(this, &OfferPackController::Initialize);
}

void OfferPackController::Initialize() {
  // The fixed pack goes first: drawing it may move its index onto the variable pack, and
  // ShowSecondOffer then sees the clash and has another one drawn.
  ShowFixedOffer();
  ShowSecondOffer();
  OfferPacksManager* m = manager();
  if (auto* t = offer2Timer.get()) t->gameObject()->SetActive(true);
  if (auto* r = timerRibbon.get()) r->SetActive(m && m->TimeRetrieved());
  // Initialize can run again with the time signal; listening_ keeps the change callback from being
  // added twice.
  if (m && !listening_) {
    m->OnVariableOfferChanged.AddCallback(this, &OfferPackController::ShowSecondOffer);
    listening_ = true;
  }
}

void OfferPackController::OnDestroy() {
  if (OfferPacksManager* m = manager(); m && listening_)
    m->OnVariableOfferChanged.RemoveCallback(LanternSignal::CallbackType(this, &OfferPackController::ShowSecondOffer));
  if (auto* t = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>())
    t->onTimeRetrieved.RemoveCallback(LanternSignal::CallbackType(this, &OfferPackController::Initialize));
  if (LanternEngineIAP* iap = Iap()) iap->OfferPurchased = nullptr;
}

void OfferPackController::ShowFixedOffer() {
  OfferPacksManager* m = manager();
  if (!m) return;
  const OfferPackDefinition* pack = OfferPackLookup::At(m->CurrentFixedOfferId());
  // A disabled pack makes the manager move on, so the index is read again. If no enabled pack is
  // found the index stays and the disabled pack is drawn.
  if (pack && !pack->offerEnabled) {
    m->UpdateFixedOffer();
    pack = OfferPackLookup::At(m->CurrentFixedOfferId());
  }
  if (pack) ShowOffer(*pack, m->CurrentFixedOfferId(), offer1, true);
}

void OfferPackController::ShowSecondOffer() {
  OfferPacksManager* m = manager();
  if (!m) return;
  // UpdateSecondOffer dispatches OnVariableOfferChanged, which re-enters this method once
  // subscribed; the manager's drawing_ flag stops a second draw inside the first.
  if (!m->IsSecondOfferAvailable()) m->UpdateSecondOffer();
  if (const OfferPackDefinition* pack = OfferPackLookup::At(m->CurrentSecondOfferId()))
    ShowOffer(*pack, m->CurrentSecondOfferId(), offer2, false);
}

void OfferPackController::ShowOffer(const OfferPackDefinition& pack, int index, OfferView& v, bool log) {
  if (auto* h = v.Header.get(); h && index >= 0 && static_cast<size_t>(index) < headers.size())
    h->sprite = headers[static_cast<size_t>(index)];
  if (auto* t = v.NameText.get()) t->text = OfferPackLookup::Title(pack);
  for (size_t i = 0; i < v.Objs.size(); ++i) {
    engine::GameObject* slot = v.Objs[i].get();
    // With four slots and two items, slots 0 and 1 are shown and 2 and 3 hidden; items beyond the
    // last slot are not drawn. The continue below also keeps pack.Items[i] in range.
    const bool shown = i < pack.Items.size();
    if (slot) slot->SetActive(shown);
    if (!shown) continue;
    const OfferPackItemDefinition& item = pack.Items[i];
    if (i < v.Items.size())
      if (auto* img = v.Items[i].get()) img->sprite = GetItemSprite(item.ItemKey());
    if (i < v.ItemsTexts.size())
      if (auto* t = v.ItemsTexts[i].get()) t->text = UIPurchaseItem::AmountText(item);
  }
  LanternEngineIAP* iap = Iap();
  // With no store object the price is empty, the symbol falls back to "-" and the old price is
  // worked out from 0.
  const std::string price = iap ? iap->GetPriceByName(pack.IapName, true) : std::string{};
  const std::string iso = iap ? iap->GetIAPPriceSymbol(pack.IapName) : std::string("-");
  const std::string symbol = GetSymbol(price, iso);
  const float before = GetOriginalPrice(pack, iso);
  if (auto* t = v.Price.get()) t->text = price;
  if (auto* t = v.OldPrice.get()) t->text = symbol + " " + LanternFormatter::FormatGeneral(before);
  if (!log) return;
  engine::Log::Info("****** FIXED OFFER *******");
  engine::Log::Info("IAP Name: " + pack.IapName);
  engine::Log::Info("Precio: " + price);
  engine::Log::Info("Simbolo: " + symbol);
  engine::Log::Info("Descuento: " + LanternFormatter::FormatGeneral(pack.discount));
  engine::Log::Info("Precio Original: " + LanternFormatter::FormatGeneral(before));
}

std::string OfferPackController::GetItemSprite(const std::string& itemName) const {
  return UIPurchaseItem::IconFor(iconNames, iconItems, itemName);
}

std::string OfferPackController::GetSymbol(const std::string& price, const std::string& defaultSymb) {
  size_t n = 0;
  while (n < price.size() && !std::isdigit(static_cast<unsigned char>(price[n]))) ++n;
  // "US$ 4.99" gives "US$ " with its space; "4.99 USD" starts with a digit and an empty price has
  // no prefix, so both give defaultSymb.
  return n == 0 ? defaultSymb : price.substr(0, n);
}

float OfferPackController::GetOriginalPrice(const OfferPackDefinition& pack, float p, const std::string& priceSymb) {
  std::string upper = priceSymb;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The empty check matters because find matches an empty string at position 0, which would make a
  // missing code count as a whole-number currency.
  const bool whole = !upper.empty() && ConfigPrefsController::currencyNotFloat.find(upper) != std::string::npos;
  // A price of 10 with a discount of 30 gives 1000 / 70 = 14.2857, returned as 14.29, or as 14 for
  // a whole-number currency. The discount must stay below 100.
  const float raw = p * 100.0f / (100.0f - pack.discount);
  if (whole) return std::nearbyint(raw);
  return std::nearbyint(raw * 100.0f) / 100.0f;
}

float OfferPackController::GetOriginalPrice(const OfferPackDefinition& pack, const std::string& priceSymb) const {
  LanternEngineIAP* iap = Iap();
  return GetOriginalPrice(pack, iap ? static_cast<float>(iap->GetIAPPriceDec(pack.IapName)) : 0.0f, priceSymb);
}

void OfferPackController::Update() {
  OfferPacksManager* m = manager();
  if (auto* t = offer2Timer.get(); t && m && m->TimeRetrieved()) t->text = m->FormatTimer();
}

void OfferPackController::Buy(int packIndex, bool fixed) {
  OfferPacksManager* m = manager();
  if (m) m->HidePopup();
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickDefault);
  const OfferPackDefinition* pack = OfferPackLookup::At(packIndex);
  LanternEngineIAP* iap = Iap();
  if (!pack || !iap) return;
  const int index = iap->GetIAPIndexByName(pack->IapName, true);
  // Returns before OfferPurchased is replaced, so a failed lookup starts no purchase and leaves
  // the callback as it was.
  if (index < 0) {
    engine::Log::Error("OFFER - pack " + std::to_string(packIndex) + " sells \"" + pack->IapName +
                       "\", which is no offer product; nothing bought");
    return;
  }
  // The callback is set before PurchaseOffer, so a purchase that completes inside the call finds
  // it. The Ref is tested when the callback runs, since the panel may be gone by then.
  engine::Ref<OfferPackController> self(this);
  iap->OfferPurchased = [self, fixed] {
    if (OfferPackController* panel = self.get()) fixed ? panel->RefreshOffer() : panel->RefreshSecondOffer();
  };
  iap->PurchaseOffer(index);
  // The scene's display redraws what the purchase may change.
  if (UIMenuHost* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->RefreshUpgradeButtons();
}

void OfferPackController::BuyFixedOffer() {
  if (OfferPacksManager* m = manager()) Buy(m->CurrentFixedOfferId(), true);
}

void OfferPackController::BuySecondOffer() {
  if (OfferPacksManager* m = manager()) Buy(m->CurrentSecondOfferId(), false);
}

void OfferPackController::RefreshOffer() {
  ShowFixedOffer();
  ShowSecondOffer();
}

void OfferPackController::RefreshSecondOffer() { RefreshOffer(); }

}  // namespace castra
