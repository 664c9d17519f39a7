/*
 * Fills a window with one offer pack and manages its place among the UI layers. ShowPack adds the
 * layer, sets title and header and creates a view per item; Initialize reaches it from a product
 * name. The back key and the button both end in ButtonClose, which releases the layer before
 * destroying the window.
 */
#include "map/UICanvasClaimPurchase.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/OfferPackLookup.h"
#include "map/UIPurchaseItem.h"
#include "state/OfferPackDefinition.h"

namespace castra {

void UICanvasClaimPurchase::Initialize(const std::string& offerIAP) { ShowPack(OfferPackLookup::IndexOfProduct(offerIAP)); }

void UICanvasClaimPurchase::ShowPack(int index) {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  // Calling again does not add a second layer; if no controller was found, the next call tries
  // again.
  if (!pushed_)
    if (UILayersController* s = layers_.get()) {
      layer_ = s->AddLayer(gameObject(), false);
      pushed_ = true;
    }
  packIndex = index;
  // With no pack at this index the window stays empty but can still be closed.
  if (const OfferPackDefinition* pack = OfferPackLookup::At(index)) {
    if (auto* t = titleText.get()) t->text = OfferPackLookup::Title(*pack);
    if (auto* h = header.get(); h && static_cast<size_t>(index) < headers.size()) h->sprite = headers[static_cast<size_t>(index)];
    engine::GameObject* parent = ItemsParent ? ItemsParent.get() : gameObject();
    for (const OfferPackItemDefinition& item : pack->Items) {
      engine::GameObject* view = engine::Resources::Instantiate(ITEM_PATH, parent);
      if (auto* v = view ? view->GetComponent<UIPurchaseItem>() : nullptr) v->Initialize(item);
    }
  }
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::WinWave);
}

void UICanvasClaimPurchase::ButtonClose() {
  // Button and back key may both arrive, and the layer must be released once.
  if (closed_) return;
  closed_ = true;
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickClose);
  engine::Destroy(gameObject());
}

void UICanvasClaimPurchase::Update() {
  if (UILayersController* s = layers_.get(); s && s->BackKeyFor(layer_)) ButtonClose();
}

}  // namespace castra
