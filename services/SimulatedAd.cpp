/*
 * Runs the life of one simulated ad and tells the listener about it. Load puts the ad on
 * AdsSimulator's clock and FinishLoad settles the result. A video or interstitial then shows
 * through UIAdDialog, which calls back DialogEnded and DialogClosed; without a window Show makes
 * those calls itself. A banner instead remembers that it is wanted and shows or hides a strip.
 * Destroy is final: destroyed_ is never reset, so later loads and shows do nothing.
 */
#include "services/SimulatedAd.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/UIBuilder.h"
#include "services/AdsSimulator.h"
#include "services/UIAdDialog.h"

namespace castra {

namespace {
// The ad may be let go after its world (a static holder at exit): only a live world frees.
void DestroyObject(engine::Ref<engine::GameObject>& ref) {
  if (engine::World::CurrentOrNull())
    if (engine::GameObject* o = ref.get()) engine::Destroy(o);
  ref = nullptr;
}
}  // namespace

SimulatedAd::SimulatedAd(AdFormat format, std::string adUnitId, SimulatedAdsSdk::Options options)
    : IAdsSdkAd(format, std::move(adUnitId)), options_(options) {}

// The strip goes with its banner (an open dialog keeps its ad alive).
SimulatedAd::~SimulatedAd() { DestroyObject(strip_); }

UIAdDialog* SimulatedAd::dialog() const { return dialog_.get(); }

void SimulatedAd::Load() {
  if (destroyed_ || loading_ || loaded_) return;
  loading_ = true;
  // The ad must already be owned by a shared_ptr, or shared_from_this throws.
  AdsSimulator::Schedule(shared_from_this(), options_.loadSeconds);
}

void SimulatedAd::FinishLoad() {
  if (destroyed_ || !loading_) return;
  loading_ = false;
  if (options_.loadsFail) {
    if (listener_.failedToLoad) listener_.failedToLoad("No fill (simulated: ads_load_fails is set)");
    return;
  }
  loaded_ = true;
  if (listener_.loaded) listener_.loaded();
  // Read after the listener ran, so a Show or Hide made from its loaded handler counts.
  if (format() == AdFormat::Banner && bannerWanted_) ShowStrip();
}

void SimulatedAd::Show() {
  if (destroyed_) return;
  if (format() == AdFormat::Banner) {
    bannerWanted_ = true;
    if (loaded_) ShowStrip();
    return;
  }
  if (!loaded_ || showing_) {
    if (listener_.failedToShow) listener_.failedToShow(showing_ ? "Ad is already showing" : "Ad is not loaded");
    return;
  }
  loaded_ = false;  // an ad shows once
  // The ad is already used up here, so even a failed show needs a new Load.
  if (!options_.interactive && options_.headless == SimulatedAdsSdk::HeadlessAnswer::Fail) {
    if (listener_.failedToShow) listener_.failedToShow("Simulated failure (ads_headless is fail)");
    return;
  }
  showing_ = true;
  if (listener_.opening) listener_.opening();
  if (options_.interactive) {
    dialog_ = UIAdDialog::Create(shared_from_this(), options_.showSeconds);
    return;
  }
  // Watch raises earnedReward (videos only) and then closed; Skip raises closed alone.
  if (options_.headless == SimulatedAdsSdk::HeadlessAnswer::Watch) DialogEnded();
  DialogClosed();
}

void SimulatedAd::DialogEnded() {
  if (destroyed_ || !showing_) return;
  if (format() == AdFormat::RewardedVideo && listener_.earnedReward) listener_.earnedReward(kRewardType, 1);
}

void SimulatedAd::DialogClosed() {
  if (!showing_) return;
  // Cleared before the event, so a closed handler that calls Show is not told the ad is already
  // showing.
  showing_ = false;
  dialog_ = nullptr;
  if (!destroyed_ && listener_.closed) listener_.closed();
}

void SimulatedAd::Hide() {
  bannerWanted_ = false;
  bannerVisible_ = false;
  if (engine::GameObject* s = strip_.get()) s->SetActive(false);
}

void SimulatedAd::SetPosition(AdPosition position) {
  position_ = position;
  // The anchors are set only while the strip is built, so moving it means building it anew; a
  // hidden one waits for the next Show.
  if (strip_) {
    DestroyObject(strip_);
    if (bannerVisible_) ShowStrip();
  }
}

void SimulatedAd::Destroy() {
  destroyed_ = true;
  loading_ = loaded_ = false;
  Hide();
  DestroyObject(strip_);
  if (UIAdDialog* d = dialog_.get()) d->CloseSilently();
  showing_ = false;
}

void SimulatedAd::ShowStrip() {
  // Set even without a window, so bannerVisible() still answers when no strip is built.
  bannerVisible_ = true;
  if (!options_.interactive) return;
  if (engine::GameObject* s = strip_.get()) {
    s->SetActive(true);
    return;
  }
  if (!engine::World::CurrentOrNull()) return;
  using engine::ui::UIBuilder;
  engine::GameObject* root = UIBuilder::CreateCanvas("CanvasAdBanner", 1900)->gameObject();
  root->SetDontDestroyOnLoad(true);
  // Top pins the strip's upper edge to y = 1, bottom its lower edge to y = 0; the anchors stretch
  // it from side to side.
  const float y = position_ == AdPosition::Top ? 1.0f : 0.0f;
  auto* strip = UIBuilder::CreateImage("Strip", root, {0, 90});
  strip->color = {0.15f, 0.15f, 0.2f, 0.95f};
  auto* rect = strip->rectTransform();
  rect->SetAnchors({0, y}, {1, y});
  rect->SetPivot({0.5f, y});
  rect->SetSizeDelta({0, 90});
  rect->SetAnchoredPosition({0, 0});
  auto* text = UIBuilder::CreateText("Text", strip->gameObject(), engine::Localization::Get("ADS/banner"), {900, 60});
  text->raycastTarget = false;
  strip_ = root;
}

}  // namespace castra
