/*
 * Slides the offer popup in and out and keeps its texts in step with the packs manager. Initialize
 * and UnhideButton choose the pack and show the popup, HideButton slides it away, and Update
 * refreshes the countdown of the second offer. OpenOffer and Close both hand the configured
 * interval to the manager's wave counter before they go on.
 */
#include "map/UIShowOfferController.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "map/OfferPackLookup.h"
#include "map/OfferPacksManager.h"
#include "map/UIStoreMenu.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::Tween;

void UIShowOfferController::Awake() {
  // Placed at once, without a tween, so the first showing slides in from the hidden position.
  if (auto* rt = mainTransform.get()) rt->SetAnchoredPosition(positionHidden);
  isShowingPopup_ = false;
}

OfferPacksManager* UIShowOfferController::manager() {
  // The lookup is repeated until it finds a manager, so the popup copes with one that registers
  // late; after that the stored reference is used.
  if (!manager_) manager_ = LanternInjector::the().InjectInstance<OfferPacksManager>();
  return manager_.get();
}

void UIShowOfferController::Initialize(int typeOfOffer) {
  currentOfferIndex = typeOfOffer;
  Redraw();
  UnhideButton(typeOfOffer);
}

void UIShowOfferController::Redraw() {
  OfferPacksManager* m = manager();
  // An index outside headerSprites clears the header picture instead of keeping the previous
  // pack's.
  if (auto* img = headerImage.get())
    img->sprite = currentOfferIndex >= 0 && static_cast<size_t>(currentOfferIndex) < headerSprites.size()
                      ? headerSprites[static_cast<size_t>(currentOfferIndex)]
                      : std::string{};
  if (auto* t = timerDescriptionText.get()) t->text = m ? m->FormatTimer() : std::string{};
  if (auto* t = offerNameText.get())
    if (const OfferPackDefinition* pack = OfferPackLookup::At(currentOfferIndex)) t->text = OfferPackLookup::Title(*pack);
  // No manager counts as the starter pack: the special offer text shows, and the timer and its
  // clock are hidden.
  const bool starter = !m || m->IsStarterPack();
  if (auto* t = specialOfferText.get()) t->gameObject()->SetActive(starter);
  if (auto* t = timerDescriptionText.get()) t->gameObject()->SetActive(!starter);
  if (auto* i = timerClockImage.get()) i->gameObject()->SetActive(!starter);
}

void UIShowOfferController::UnhideButton(int typeOfOffer) {
  currentOfferIndex = typeOfOffer;
  isShowingPopup_ = true;
  Redraw();
  if (auto* rt = mainTransform.get()) {
    // Running moves are cancelled first, or a hide still under way would pull against this one.
    // Ignoring the time scale lets the popup move while the game is paused.
    Tween::CancelAll(rt->gameObject());
    Tween::MoveAnchored(rt->gameObject(), positionShown, 1.5f).SetEase(engine::Ease::OutBounce).SetIgnoreTimeScale();
  }
}

void UIShowOfferController::HideButton() {
  if (auto* rt = mainTransform.get()) {
    Tween::CancelAll(rt->gameObject());
    Tween::MoveAnchored(rt->gameObject(), positionHidden, 0.5f).SetEase(engine::Ease::OutBounce).SetIgnoreTimeScale();
  }
  // The flag drops as soon as the hide begins, so IsShowingPopup is already false during the
  // half-second slide.
  isShowingPopup_ = false;
}

void UIShowOfferController::Update() {
  OfferPacksManager* m = manager();
  if (!m || m->IsStarterPack() || !m->IsSecondOfferAvailable()) return;
  auto* timer = timerDescriptionText.get();
  if (!timer) return;
  timer->text = m->FormatTimer();
  if (m->GetTimeRemaining() >= 60 && !newTween_.valid())
    newTween_ = Tween::Color(timer, engine::Color{1, 0, 0, 1}, 0.5f).SetLoopPingPong();
  // Set every frame, so the popup takes its timed look even if Redraw last ran while the starter
  // pack was on.
  timer->gameObject()->SetActive(true);
  if (auto* i = timerClockImage.get()) i->gameObject()->SetActive(true);
  if (auto* t = specialOfferText.get()) t->gameObject()->SetActive(false);
}

void UIShowOfferController::OpenOffer() {
  OfferPacksManager* m = manager();
  if (m) m->WavesBetweenOffersCounter(ConfigPrefsController::offerPackInterval);
  // Unlike Close, this does not slide the popup away itself.
  UIStoreMenu::OpenThroughDisplay(static_cast<int>(UIStoreMenu::WindowPanel::OfferPacks));
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) {
    const OfferPackDefinition* pack = OfferPackLookup::At(currentOfferIndex);
    // An index with no pack behind it still sends the event, with an empty iapID.
    a->SendCustomAnalitic("openOfferPack", {{"currentWave", std::to_string(PlayerPrefsController::playerWave())},
                                            {"iapID", pack ? pack->IapName : std::string{}}});
  }
}

void UIShowOfferController::Close() {
  if (OfferPacksManager* m = manager()) m->WavesBetweenOffersCounter(ConfigPrefsController::offerPackInterval);
  HideButton();
}

}  // namespace castra
