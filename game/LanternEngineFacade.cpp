/*
 * Passes game code's requests to the LanternEngine component on the same object, which is looked
 * up afresh for each call. A missing engine or service becomes a quiet no-op, or a neutral answer
 * such as false, OFF or an empty string, so callers need no null checks. Cloud saves and log-out
 * need just the service object, while leaderboards, achievements and log-in also need the
 * configuration to enable them. Ads go through the mediation controller, and an impression is
 * reported only after the show call has succeeded.
 */
#include "game/LanternEngineFacade.h"

#include "engine/Log.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineGameServices.h"
#include "services/MediationController.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
constexpr int kTutorialStepForAutoSave = 26;
}

void LanternEngineFacade::Awake() { LanternInjector::the().SetObject<ILanternEngine>(this); }

// Unregisters only while this object is still the registered one, so a facade that has taken its
// place stays reachable.
void LanternEngineFacade::OnDestroy() {
  if (LanternInjector::the().InjectInstance<ILanternEngine>() == this) LanternInjector::the().RemoveObject<ILanternEngine>();
}

LanternEngine* LanternEngineFacade::Engine() const { return GetComponent<LanternEngine>(); }

// True guarantees that the engine, its services and their configuration all exist. The methods
// guarded by it dereference those pointers without testing them again.
bool LanternEngineFacade::GameServicesEnabled() const {
  LanternEngine* e = Engine();
  return e && e->lanternEngineGameServices && e->lanternEngineGameServicesConfiguration &&
         e->lanternEngineGameServicesConfiguration->enableGameServices;
}

// --- Cloud saves ---

bool LanternEngineFacade::CheckAutoSave() const {
  return PlayerPrefsController::timeSaveCounter >= ConfigPrefsController::autoSaveTime;
}

// Both gates must be open: the counter has reached the interval and the tutorial entry is set. A
// refused call leaves the counter alone, so time gathered during the tutorial still counts and the
// first call after the gate opens can save at once. The local checkpoint comes before the cloud
// request.
void LanternEngineFacade::AutoSave() {
  if (!CheckAutoSave() || !PlayerPrefsController::tutorialSteps[kTutorialStepForAutoSave]) return;
  PlayerPrefsController::CheckpointSave();
  CloudSaveGame("");
}

void LanternEngineFacade::CloudSaveGame(const std::string&) {
  // Reset even when no service is there to save, so the autosave interval restarts from every
  // request, manual ones included.
  PlayerPrefsController::timeSaveCounter = 0;
  if (LanternEngine* e = Engine(); e && e->lanternEngineGameServices) e->lanternEngineGameServices->TrySaveGame();
}

void LanternEngineFacade::CloudLoadGame() {
  if (LanternEngine* e = Engine(); e && e->lanternEngineGameServices) e->lanternEngineGameServices->TryLoadGame();
}

// ERROR also covers a missing engine or service, unlike GetStatusGameServices, which answers OFF
// in that case.
CloudStatus LanternEngineFacade::GetCloudStatus() const {
  LanternEngine* e = Engine();
  return e && e->lanternEngineGameServices ? e->lanternEngineGameServices->statusCloud() : CloudStatus::ERROR;
}

std::string LanternEngineFacade::GetCloudText() const {
  LanternEngine* e = Engine();
  return e && e->lanternEngineGameServices ? e->lanternEngineGameServices->loadedGameCloudString : std::string();
}

void LanternEngineFacade::DeleteSave() {
  if (LanternEngine* e = Engine(); e && e->lanternEngineGameServices) e->lanternEngineGameServices->DeleteCloudGame();
}

// --- Game services ---

void LanternEngineFacade::Initialize() {
  if (LanternEngine* e = Engine()) e->TryGameServicesConnection(true);
}

ComponentStatus LanternEngineFacade::GetStatusGameServices() const {
  LanternEngine* e = Engine();
  return e && e->lanternEngineGameServices ? e->lanternEngineGameServices->status() : ComponentStatus::OFF;
}

// Asks only for the service object, not GameServicesEnabled, so a log-out still goes through when
// the configuration has game services turned off.
void LanternEngineFacade::GameServicesLogOut() {
  if (LanternEngine* e = Engine(); e && e->lanternEngineGameServices) e->lanternEngineGameServices->LogOff();
}

void LanternEngineFacade::GameServicesLogInOut() {
  if (LanternEngine* e = Engine(); e && e->lanternEngineGameServices) e->lanternEngineGameServices->LogInOff(false);
}

// The guard also proves the configuration exists, which the silent log-in flag is read from.
void LanternEngineFacade::GameServicesLogIn() {
  if (!GameServicesEnabled()) return;
  LanternEngine* e = Engine();
  e->lanternEngineGameServices->LogIn(e->lanternEngineGameServicesConfiguration->gameServicesSilentLogIn);
}

bool LanternEngineFacade::GameServicesIsLogged() const {
  return GameServicesEnabled() && Engine()->lanternEngineGameServices->IsAuthenticated();
}

void LanternEngineFacade::ShowLeaderboard(int leaderIndex, bool logAnyway) {
  if (GameServicesEnabled()) Engine()->lanternEngineGameServices->ShowLeaderboard(leaderIndex, logAnyway);
}

void LanternEngineFacade::SubmitToLeaderboard(long long scoreToAdd, int leaderIndex) {
  if (GameServicesEnabled()) Engine()->lanternEngineGameServices->SubmitToLeaderboard(scoreToAdd, leaderIndex);
}

void LanternEngineFacade::ShowAchievement() {
  if (GameServicesEnabled()) Engine()->lanternEngineGameServices->ShowAchievement(true);
}

void LanternEngineFacade::UnlockAchievement(int achievementIndex) {
  if (GameServicesEnabled()) Engine()->lanternEngineGameServices->UnlockAchievement(achievementIndex);
}

void LanternEngineFacade::IncrementAchievement(int achievementIndex, int amount) {
  if (GameServicesEnabled()) Engine()->lanternEngineGameServices->IncrementAchievement(achievementIndex, amount);
}

// --- Ads ---

namespace {
// Accepts a null engine, so the ad methods can pass Engine() straight in and test one pointer.
MediationController* Mediation(LanternEngine* e) { return e ? e->mediationController.get() : nullptr; }
void Named(const std::string& event) {
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendNamedAnalitic(event);
}
}  // namespace

bool LanternEngineFacade::ShowMediationVideoReward() {
  MediationController* m = Mediation(Engine());
  // ShowVideoReward stands last because it is the step with an effect: it runs only when rewarded
  // videos are enabled and none is playing. If it refuses, no impression is sent.
  if (!m || !m->IsVideoRewardEnabled() || m->IsVideoRewardPlaying() || !m->ShowVideoReward()) return false;
  Named("VideoReward_Impression");
  return true;
}

bool LanternEngineFacade::IsVideoRewardPlaying() {
  MediationController* m = Mediation(Engine());
  return m && m->IsVideoRewardPlaying();
}

bool LanternEngineFacade::IsVideoRewardCompleted() {
  MediationController* m = Mediation(Engine());
  return m && m->IsVideoRewardCompleted();
}

bool LanternEngineFacade::IsVideoRewardLoaded() {
  MediationController* m = Mediation(Engine());
  return m && m->IsVideoRewardLoaded();
}

bool LanternEngineFacade::ShowMediationInterstitial() {
  LanternEngine* e = Engine();
  // Only a build version of exactly 27 is subject to the switch; 26 and 28 pass. With no engine
  // the test is skipped and the missing mediation controller ends the call below.
  if (e && e->buildVersion() == 27 && !ConfigPrefsController::android81Interstitials) return false;
  MediationController* m = Mediation(e);
  if (!m || !m->IsInterstitialEnabled() || !m->ShowInterstitial()) return false;
  auto* analytics = LanternInjector::the().InjectInstance<IGameAnalytics>();
  // A source set beforehand is reported once and then cleared, so the next interstitial is not
  // credited to it. When showing fails the method has already returned, and the source stays set
  // for the next one that does show. The plain impression event is sent in both cases.
  if (analytics && analytics->currentVideoSource() != CurrentVideoSource::Default) {
    analytics->BroadCastAnalytic("\tAds_Interstitial_Impression", {{"Source", ToString(analytics->currentVideoSource())}});
    analytics->SetCurrentVideoSource(CurrentVideoSource::Default);
  }
  Named("Interstitial_Impression");
  return true;
}

void LanternEngineFacade::ShowMediationBanner() {
  MediationController* m = Mediation(Engine());
  if (m && m->IsBannerEnabled() && m->ShowBanner()) Named("Banner_Impression");
}

void LanternEngineFacade::HideMediationBanner() {
  // No enabled check here, so a banner already on screen can be taken down after banners are
  // disabled.
  if (MediationController* m = Mediation(Engine())) m->HideBanner();
}

}  // namespace castra
