// The reward half of the flow controller: what an enemy's fall pays, experience and
// level-ups, and the prompts after a home wave (money for a video, rating, interstitial,
// damage for a video) with the counters that gate them.
#include <cmath>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "map/OfferPacksManager.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "progression/MoneyForRate.h"
#include "progression/MoneyForVideo.h"
#include "state/BalancePrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "services/ILanternEngineSocial.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {

ILanternEngine* Engine() { return LanternInjector::the().InjectInstance<ILanternEngine>(); }
// No engine service counts as no video. The prompts then stay closed, and a due video offer keeps
// its counter for a later wave.
bool VideoLoaded() {
  ILanternEngine* e = Engine();
  return e && e->IsVideoRewardLoaded();
}
bool TutorialFinished() { return PlayerPrefsController::tutorialSteps[27]; }

// An amount that is not a number would be stored and never recover: it counts as nothing.
float Amount(float value, const char* what) {
  // Infinity is refused as well as not-a-number. Negative amounts pass through unchanged.
  if (std::isfinite(value)) return value;
  engine::Log::Error(std::string("MAIN - a kill reported a ") + what + " that is not a number; it pays 0");
  return 0;
}

}  // namespace

// --- Kills and experience ------------------------------------------------------------------

void MainController::KilledEnemy(float income, float exp) {
  // On an invasion or defence screen a kill pays nothing, and only the signal at the end goes out.
  if (IsHomeScreen(worldScreen)) {
    income = Amount(income, "money");
    exp = Amount(exp, "experience");
    PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + income);
    waveAccumulatedMoney += income;
    // Tested before the experience is added, because that call can raise the level. The kill that
    // reaches the top level therefore still counts in the wave's total.
    if (PlayerPrefsController::playerLevel < BalancePrefsController::experience_Max_Level) waveAccumulatedExp += exp;
    AddExpAndTryLevelUp(exp);
  }
  LanternEventHandler::onEnemyKill.Dispatch();
}

void MainController::AddExpAndTryLevelUp(float exp) {
  using P = PlayerPrefsController;
  if (P::playerLevel >= BalancePrefsController::experience_Max_Level) return;
  // Added before the threshold test, so this kill can itself bring the level: with a threshold of
  // 100, 95 plus 10 gives 105 and LevelUp runs.
  P::playerExp += exp;
  const auto& thresholds = BalancePrefsController::player_Exp_Levels;
  // The current level is the index into the thresholds. Without this check a level outside the
  // table would read past it; such a level keeps its experience but does not rise.
  if (P::playerLevel < 0 || static_cast<size_t>(P::playerLevel) >= thresholds.size()) return;
  // One level at most per call; experience beyond the threshold is not carried over.
  if (P::playerExp >= static_cast<float>(thresholds[static_cast<size_t>(P::playerLevel)])) LevelUp();
}

void MainController::LevelUp() {
  if (SfxUIController* sfx = sfxUIController_.get()) sfx->PlaySound(SfxUI::LevelUp);
  CreateWindow("Canvas/CanvasLevelUp");
  // Comes before the event below, so the level sent is the one that stands after the save.
  PlayerPrefsController::SaveLevelUp();
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("levelUp", {{"playerLevel", std::to_string(PlayerPrefsController::playerLevel)},
                                      {"currentWave", std::to_string(PlayerPrefsController::playerWave())}});
}

// --- Prompts after a home wave ---------------------------------------------------------------

engine::GameObject* MainController::CreateWindow(const std::string& path) {
  // A window this build does not have is said once per run, not after every wave.
  if (!engine::Resources::HasFactory(path)) {
    // Shared by all callers for the whole run; insert reports true only for a path it has not
    // seen, so each missing window is logged once.
    static std::set<std::string> reported;
    if (reported.insert(path).second)
      engine::Log::Warning("MAIN - no window \"" + path + "\" in this build; it does not open");
    return nullptr;
  }
  return engine::Resources::Instantiate(path);
}

void MainController::ShowOfferVideo() {
  using C = ConfigPrefsController;
  // A prompt left from an earlier wave goes first, even if no new one is due, so two money prompts
  // are never held at once.
  if (engine::GameObject* o = offerObject.get()) engine::Destroy(o);
  offerObject = nullptr;
  bool opened = false;
  const bool due = TutorialFinished() && PlayerPrefsController::playerWave() >= C::adsVideoMinWave &&
                   IsHomeScreen(worldScreen) && C::adsVideoCounter >= C::adsVideoCounterFlag;
  if (due) {
    if (VideoLoaded()) {
      // Reset only when a video is ready. Without one the counter stays at or above its threshold
      // and the offer is tried again after the next home wave.
      C::adsVideoCounter = 0;
      offerObject = CreateWindow("Canvas/CanvasMoneyForVideo");
      if (engine::GameObject* o = offerObject.get())
        if (auto* offer = o->GetComponent<MoneyForVideo>()) offer->SetData();
      opened = true;
    } else {
      PostDebugInfo("MAIN - CAN'T SHOW REWARDED VIDEO - NO FILL RATE");
    }
  }
  OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>();
  if (packs) packs->TryShowOffer();
  // A video prompt takes the place of the rate prompt for this wave, and a player who has already
  // rated is not asked again.
  if (opened || engine::Prefs::GetInt(keys::kRatedGame, 0) != 0) return;
  // The draw is made even when the popup then keeps the prompt away.
  if (!(world().random().Value() < C::rateProbability) || !IsHomeScreen(worldScreen)) return;
  if (engine::GameObject* r = rateObject.get()) engine::Destroy(r);
  rateObject = nullptr;
  // The rate prompt needs the social service and a minimum wave, and gives way to an offer pack
  // that is already showing.
  if (LanternInjector::the().InjectInstance<ILanternEngineSocial>() && PlayerPrefsController::playerWave() >= C::rateMinWave &&
      !(packs && packs->IsShowing()))
    CreateRateOffer();
}

void MainController::CreateRateOffer() {
  // The popup is hidden first, so that the two prompts do not lie over each other.
  if (OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>()) packs->HidePopup();
  rateObject = CreateWindow("Canvas/CanvasMoneyForRate");
  if (engine::GameObject* r = rateObject.get())
    if (auto* offer = r->GetComponent<MoneyForRate>()) offer->SetData();
}

void MainController::TryShowInterstitial() {
  using C = ConfigPrefsController;
  // Common conditions for both ad models: tutorial done, minimum wave reached and a home screen.
  // The models then differ in direction: Android counts up to a threshold, iOS counts down to 0.
  if (!TutorialFinished() || PlayerPrefsController::playerWave() < C::adsWaveStart || !IsHomeScreen(worldScreen)) return;
  if (PlayerPrefsController::gameAdModel == AdModel::Android) {
    if (C::adsInterstitialCounter >= C::adsWaveFlag) TryShowInterstial();
  } else if (PlayerPrefsController::gameAdModel == AdModel::IOS) {
    if (PlayerPrefsController::iOSModelShowInterstitial() <= 0) {
      PostDebugInfo("MAIN - SHOULD SHOW INTERSTITIAL");
      TryShowInterstial();
    }
  }
}

void MainController::TryShowInterstial() {
  PostDebugInfo("MAIN - SHOULD SHOW INTERSTITIAL");
  // A stored VIP mark ends the attempt before any request is reported or any ad is asked for.
  if (engine::Prefs::GetInt(keys::kVipUser, 0) != 0) {
    PostDebugInfo("MAIN - NO INTERSTITIAL - USER IS VIP");
    return;
  }
  if (IGameAnalytics* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) {
    // The source is set before the request is reported and the ad is shown, so both fall under the
    // wave prompts.
    a->SetCurrentVideoSource(CurrentVideoSource::Waves);
    a->BroadCastAnalytic("\tAds_Interstitial_Request", {{"Source", ToString(CurrentVideoSource::Waves)}});
  }
  if (ILanternEngine* e = Engine()) e->ShowMediationInterstitial();
}

void MainController::ShowWaveOffer() {
  using C = ConfigPrefsController;
  // Offered after enough home waves lost since the last win, and only with a video ready. With a
  // threshold of 3, three defeats make it due and a win sets the count back to 0.
  if (TutorialFinished() && PlayerPrefsController::playerWave() >= C::adsVideoMinWave && IsHomeScreen(worldScreen) &&
      C::adsVideoDamageCounter >= C::adsVideoDamageCounterFlag && VideoLoaded())
    CreateWindow("Canvas/CanvasDamageForVideo");
}

// --- Hiding and re-showing -------------------------------------------------------------------

void MainController::DestroyOffer() {
  // Both references are cleared after the destroy, so a later HideOffer or ShowOffer finds nothing
  // to act on. The offer pack popup is not touched here.
  if (engine::GameObject* o = offerObject.get()) engine::Destroy(o);
  if (engine::GameObject* r = rateObject.get()) engine::Destroy(r);
  offerObject = nullptr;
  rateObject = nullptr;
}

void MainController::HideOffer() {
  // The prompts slide out of view; they stay until acted on or destroyed. A prompt without
  // its component (a stand-in) is only hidden.
  if (engine::GameObject* o = offerObject.get()) {
    if (auto* offer = o->GetComponent<MoneyForVideo>()) offer->HideButton();
    else o->SetActive(false);
  }
  if (engine::GameObject* r = rateObject.get()) {
    if (auto* rate = r->GetComponent<MoneyForRate>()) rate->Hide();
    else r->SetActive(false);
  }
  // The popup has no reference in this class, so it is hidden through its manager, even when
  // neither prompt is open.
  if (OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>()) packs->HidePopup();
}

void MainController::ShowOffer() {
  // The prompts belong to the home screen; the popup decides for itself where it shows.
  if (worldScreen == WorldScreen::Upgrade) {
    // Undoes HideOffer by the same split: a prompt with its component slides back, one without it
    // is made active again.
    if (engine::GameObject* o = offerObject.get()) {
      if (auto* offer = o->GetComponent<MoneyForVideo>()) offer->UnhideButton();
      else o->SetActive(true);
    }
    if (engine::GameObject* r = rateObject.get()) {
      if (auto* rate = r->GetComponent<MoneyForRate>()) rate->Show();
      else r->SetActive(true);
    }
  }
  if (OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>()) packs->TryShowOffer();
}

void MainController::CheckOffers(UILayer) {
  // With another window still open nothing is shown, so closing one of several does not bring the
  // prompts up beneath the rest. The layer that closed plays no part.
  if (UILayersController* layers = uiLayersController_.get(); layers && layers->onBaseLayer()) ShowOffer();
}

}  // namespace castra
