/*
 * Fills the timed offer's window once when it starts, then rewrites the countdown every frame.
 * Start looks up the offer and the layer stack and keeps both for Update and CloseWindow. The
 * close button and the back key both end in CloseWindow, which gives up the window's layer and
 * destroys the object.
 */
#include "map/UIOfferMenuController.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/LanternEngineIAP.h"
#include "map/OfferController.h"

namespace castra {

void UIOfferMenuController::Start() {
  offer_ = LanternInjector::the().InjectInstance<OfferController>();
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  OfferController* offer = offer_.get();
  if (offer) {
    // Any value of offerToShow other than 1 counts as 0, so icon and figure stay in step: 0 takes
    // the first icon and goldToGive, 1 the second icon and xpToGive.
    const int kind = offer->offerToShow == 1 ? 1 : 0;
    if (auto* i = offerGoldXPIcon.get(); i && static_cast<size_t>(kind) < offerIcons.size()) i->sprite = offerIcons[static_cast<size_t>(kind)];
    if (auto* t = gemText.get()) t->text = LanternFormatter::FormatNumber(static_cast<float>(offer->gemsToGive), "##0");
    if (auto* t = goldXPText.get())
      t->text = LanternFormatter::FormatNumber(static_cast<float>(kind == 0 ? offer->goldToGive : offer->xpToGive), "##0");
    offer->offerMenu = this;
  }
  LanternEngineIAP* iap = LanternInjector::the().InjectInstance<LanternEngineIAP>();
  // PurchaseButton reads the same stored offerIndex, with the same default of 0, so it buys the
  // offer priced here as long as the stored index stays put.
  if (auto* t = newPrice.get()) t->text = iap ? iap->GetPrice(engine::Prefs::GetInt("offerIndex", 0), true) : std::string{};
  // A stored ratio of 30 reads "-30%".
  if (auto* t = discountText.get()) t->text = "-" + std::to_string(engine::Prefs::GetInt("currentOfferRatio", 0)) + "%";
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
}

void UIOfferMenuController::Update() {
  if (OfferController* offer = offer_.get())
    if (auto* t = timerText.get()) t->text = offer->FormatTimer();
  if (UILayersController* s = layers_.get(); s && s->BackKeyFor(layer_)) CloseWindow();
}

void UIOfferMenuController::CloseWindow() {
  // The guard keeps a second call from closing the layer or destroying the object again.
  if (closed_) return;
  closed_ = true;
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  engine::Destroy(gameObject());
}

void UIOfferMenuController::CloseButton() {
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickClose);
  CloseWindow();
}

void UIOfferMenuController::PurchaseButton() {
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickDefault);
  if (LanternEngineIAP* iap = LanternInjector::the().InjectInstance<LanternEngineIAP>())
    iap->PurchaseOffer(engine::Prefs::GetInt("offerIndex", 0));
}

}  // namespace castra
