/*
 * Fills the function hooks through which the framework and the services reach the player state,
 * and holds the per-frame play-time step. WireStartupHooks only assigns the hooks; their bodies
 * run later, when a service calls them, and read the state and the injector at that moment. A
 * value that changes after wiring is therefore still picked up, and a service may register later
 * than this call.
 */
#include "game/StartupHooks.h"

#include "engine/Prefs.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "services/AdHooks.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineGameServices.h"
#include "services/LanternEngineRemoteConfigRetriever.h"
#include "services/LanternEngineTimeRetriever.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/RemoteConfigTable.h"
#include "state/StoredValues.h"

namespace castra {

void CountPlayTime(float dt) {
  PlayerPrefsController::timeSaveCounter += dt;
  PlayerPrefsController::playTime += dt;
  // Comes after both additions, so a checkpoint written here already sees this frame's time.
  PlayerPrefsController::FlushOwedCheckpoint();
}

void WireStartupHooks() {
  using P = PlayerPrefsController;
  using C = ConfigPrefsController;
  P::hooks.saveKeyedTimers = &LanternTimeManager::TrySaveKeyedTimers;
  // The analytics service is looked up on each call; with none registered the property is dropped.
  P::hooks.userProperty = [](const std::string& name, const std::string& value) {
    if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) a->SetUserProp(name, value);
  };
  LanternTimeManager::checkpointSave = &P::CheckpointSave;

  // Replaces the play time in memory, so it has to run before frameStep starts adding to it, or
  // the time counted so far is lost.
  LanternEngine::hooks.restorePlayTime = [] { P::playTime = stored::FloatAtLeast(keys::kPlayTime, 0.0f, 0.0f); };
  LanternEngine::hooks.recordVersion = [] { P::savedVersion = P::GetCurrentVersion(); };
  LanternEngine::hooks.frameStep = &CountPlayTime;
  LanternEngine::hooks.addPlayTime = [](float t) { P::playTime += t; };

  // Builds the addresses on each request, so values changed in the configuration since wiring are
  // used.
  LanternEngineTimeRetriever::remoteAddresses = [] {
    return LanternEngineTimeRetriever::Addresses{C::TIMERETRIEVER_HTTP, C::TIMERETRIEVER_HTTPS, C::FALLBACK_HTTP,
                                                 C::FALLBACK_HTTPS};
  };
  LanternEngineTimeRetriever::forcedLegacyTimeRetriever = [] { return P::ForcedLegacyTimeRetriever(); };
  LanternEngineRemoteConfigRetriever::copyValues = [](const LanternEngineRemoteConfigRetriever::Values& v,
                                                      bool fromService) {
    RemoteConfigTable::Apply(v, fromService ? RemoteConfigTable::Source::Service : RemoteConfigTable::Source::File);
  };

  // The cast goes through int, so the two enumerations must keep the same numbers for the same
  // models.
  AdHooks::model = [] { return static_cast<AdHooks::Model>(static_cast<int>(P::gameAdModel)); };
  AdHooks::addShowInterstitial = [](int waves) {
    // Getter and setter share a name: the inner call without arguments reads the value, the outer
    // one stores the sum.
    P::iOSModelShowInterstitial(stored::SaturatingAdd(keys::kShowInterstitial, P::iOSModelShowInterstitial(), waves));
  };
  AdHooks::resetInterstitialCounter = [] { C::adsInterstitialCounter = 0; };
  AdHooks::countVideoSeen = [] { stored::AddToInt(keys::kVideosSeen, 1); };
  AdHooks::videoImpression = [] {
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>())
      a->BroadCastAnalytic("\tAds_Video_Impression", {{"Source", ToString(a->currentVideoSource())}});
  };
  AdHooks::namedEvent = [](const std::string& event) {
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendNamedAnalitic(event);
  };

  LanternEngineGameServices::state = {
      .playTime = [] { return P::playTime; },
      .setPlayTime = [](float t) {
        // Memory and stored preference are set together, so a later restorePlayTime does not bring
        // back the older value.
        P::playTime = t;
        engine::Prefs::SetFloat(keys::kPlayTime, t);
      },
      // The stored wave: the start-up load runs before the local game is read into memory.
      .playerWave = [] { return stored::IntAtLeast(keys::kPlayerWave, 0, 0); },
      .firstTimeGameServices = [] { return P::firstTimeGameServices(); },
      .setFirstTimeGameServices = [](bool v) {
        P::firstTimeGameServices(v);
        // Saves at once instead of leaving the changed flag to a later checkpoint.
        engine::Prefs::Save();
      },
      .cloudSaveWrite = [] { return P::CloudSaveWrite(); },
      .cloudSaveRead = [](const std::string& t, bool stop) { return P::CloudSaveRead(t, stop); },
      .cloudSaveReadLegacy = [](const std::string& t) { return P::CloudSaveRead_Legacy(t); },
      .resetStats = [] { P::ResetStats(true); },
      .stopTimers = [] {
        // Does nothing when no time manager is registered.
        if (auto* m = LanternInjector::the().InjectInstance<LanternTimeManager>()) m->StopSystem();
      },
  };
}

}  // namespace castra
