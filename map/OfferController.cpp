/*
 * Runs one timed offer whose state lives in Prefs, so that a running offer resumes with its
 * remaining time, kind and ratio. Awake reads the time left and works out the rewards, Update
 * counts down and stores the rest, and EndOffer closes the offer and sets a wave counter that
 * keeps IsAvailable false until UpdateOfferCounter has brought it to 0. TryShowOffer leads through
 * IsAvailable to CreateOfferInstance, which either resumes the running offer or stores a new one
 * before computing its figures.
 */
#include "map/OfferController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/UILayersController.h"
#include "map/LanternEngineIAP.h"
#include "map/UIOfferMenuController.h"
#include "state/ConfigPrefsController.h"
#include "state/FloatMath.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;
using engine::Prefs;
constexpr const char* kTimeLeft = "offerTimeLeft";
constexpr const char* kIndex = "offerIndex";
constexpr const char* kRatio = "currentOfferRatio";
constexpr const char* kWave = "currentOfferWave";
constexpr const char* kOfferWave = "offerWave";
constexpr const char* kLast = "lastOffer";
constexpr const char* kOpened = "openedOffer";
}  // namespace

int OfferController::currentOfferIndex() { return Prefs::GetInt("iapIndex", 0); }

void OfferController::Awake() {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  timeLeft = Prefs::GetFloat(kTimeLeft, 0);
  // Must be set before CalculateOfferRewards, which keeps the stored ratio while offerActive is
  // true and draws a new one otherwise.
  offerActive = timeLeft > 0;
  CalculateOfferRewards();
  LanternInjector::the().SetObject<OfferController>(this);
}

void OfferController::Start() {
  if (UILayersController* s = layers_.get()) {
    s->layerOpened.AddCallback(this, &OfferController::OnLayerOpened);
    s->layerClosed.AddCallback(this, &OfferController::OnLayerClosed);
    listening_ = true;
  }
}

void OfferController::StopListening() {
  UILayersController* s = layers_.get();
  // DestroyPopup and OnDestroy both come here; listening_ turns the second call into a no-op.
  if (!s || !listening_) return;
  s->layerOpened.RemoveCallback(LanternTypedSignal<UILayer>::CallbackType(this, &OfferController::OnLayerOpened));
  s->layerClosed.RemoveCallback(LanternTypedSignal<UILayer>::CallbackType(this, &OfferController::OnLayerClosed));
  listening_ = false;
}

void OfferController::OnDestroy() {
  StopListening();
  if (LanternInjector::the().InjectInstance<OfferController>() == this)
    LanternInjector::the().RemoveObject<OfferController>();
}

void OfferController::CalculateOfferRewards() {
  // A stored index outside the reward table is pulled to its nearest end; the table must hold at
  // least one entry.
  const int tier = std::clamp(Prefs::GetInt(kIndex, 0), 0, static_cast<int>(C::offerGemsReward.size()) - 1);
  const int ratio = offerActive && Prefs::HasKey(kRatio) ? Prefs::GetInt(kRatio, C::offerRatioMin)
                                                         : random_.Range(C::offerRatioMin, C::offerRatioMax);
  gemsToGive = C::offerGemsReward[static_cast<size_t>(tier)];
  // A ratio of 50 gives a share of 0.5, so 200 gems yield 100 / gemsToXP experience, rounded up.
  // Gold also scales with the stored wave, and is 0 when no wave is stored.
  const float share = static_cast<float>(ratio) / 100.0f;
  // Held at the int range: a stored wave of 10^8 or more takes the gold past it.
  goldToGive = CeilToInt(share * static_cast<float>(gemsToGive) *
                         (static_cast<float>(C::goldMagicNumber) * static_cast<float>(Prefs::GetInt(kWave, 0))));
  xpToGive = CeilToInt(share * static_cast<float>(gemsToGive) / static_cast<float>(C::gemsToXP));
  Prefs::SetInt(kRatio, ratio);
}

void OfferController::Update() {
  if (!offerActive) return;
  timeLeft -= engine::Time::unscaledDeltaTime();
  Prefs::SetFloat(kTimeLeft, std::max(timeLeft, 0.0f));
  if (timeLeft <= 0) EndOffer();
}

void OfferController::EndOffer() {
  // A counter still above 0 keeps its value; otherwise offerWaveFlag starts the wait for the next
  // offer.
  if (Prefs::GetInt(kOfferWave, 0) <= 0) Prefs::SetInt(kOfferWave, C::offerWaveFlag);
  timeLeft = 0;
  Prefs::SetFloat(kTimeLeft, 0);
  Prefs::SetInt(kOpened, 0);
  P::CheckpointSave();
  isShowing = offerActive = false;
  HidePopup();
}

bool OfferController::IsAvailable() const {
  if (isShowing || isShowingRate) return false;
  if (Prefs::GetInt(keys::kPlayerWave, 0) < C::offerMinWave || Prefs::GetInt(kOfferWave, 0) > 0) return false;
  std::string scene;
  if (engine::World* w = engine::World::CurrentOrNull()) scene = w->scenes().activeSceneName();
  if (MainController::worldScreen != WorldScreen::Upgrade && scene != "MapScene") return false;
  return LanternEngineIAP::offersExist;
}

void OfferController::TryShowOffer() {
  if (IsAvailable() && Prefs::GetInt(IndexedKey(keys::kTutorialStepPrefix, 27), 0) == 1) CreateOfferInstance();
}

void OfferController::CreateOfferInstance() {
  if (offerActive) {
    offerToShow = Prefs::GetInt(kLast, 0);
  } else {
    // offerActive is still false here, so CalculateOfferRewards below draws a new ratio; the tier
    // and wave it reads must be stored first.
    Prefs::SetFloat(kTimeLeft, C::offerDuration);
    if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) {
      LanternEngineIAP* iap = LanternInjector::the().InjectInstance<LanternEngineIAP>();
      a->SendCustomAnalitic("displayOffer", {{"currentWave", std::to_string(P::playerWave())},
                                             {"iapID", iap ? iap->GetOfferID(currentOfferIndex()) : std::string{}}});
    }
    Prefs::SetInt(kIndex, currentOfferIndex());
    Prefs::SetInt(kWave, P::playerWave());
    const int last = Prefs::GetInt(kLast, 0);
    // Alternates between the two kinds: after 0 comes 1, but from level 165 on offerToShow keeps
    // its value; after 1 comes 0.
    if (last == 0 && P::playerLevel < 165) offerToShow = 1;
    else if (last == 1) offerToShow = 0;
  }
  CalculateOfferRewards();
  Prefs::SetInt(kLast, offerToShow);
  P::CheckpointSave();
  isShowing = offerActive = true;
  // A new offer reads back the full duration stored above, a resumed one its remaining time.
  timeLeft = Prefs::GetFloat(kTimeLeft, C::offerDuration);
}

void OfferController::UpdateOfferCounter() {
  // With no counter stored, the count starts from offerMinWave: a value of 3 would be stored as 2
  // after the first call.
  const int w = Prefs::GetInt(kOfferWave, C::offerMinWave);
  if (w > 0) Prefs::SetInt(kOfferWave, w - 1);
  engine::Log::Info("OFFER - WAVES UNTIL OFFER: " + std::to_string(Prefs::GetInt(kOfferWave, 0)));
}

void OfferController::HidePopup() {}

void OfferController::DestroyPopup() {
  if (engine::GameObject* go = offerPopup.get()) engine::Destroy(go);
  offerPopup = nullptr;
  StopListening();
}

std::string OfferController::FormatTimer() const {
  // 3725 seconds give 1, 2 and 5; hours are not wrapped at 24.
  const int t = std::max(static_cast<int>(timeLeft), 0);
  return LanternFormatter::FormatCountdown(t / 3600, (t / 60) % 60, t % 60);
}

}  // namespace castra
