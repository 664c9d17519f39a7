/*
 * Registers the ad commands under the "Ads" tab and runs them against the ad services or the
 * preferences. The constructor fills the command table; Init later reaches OnInit, which asks the
 * registry to deliver the services into weak handles. Commands that need the mediation or the
 * older ad layer fetch it through Mediation or Ads, which log an error when there is none. Index
 * -1 addresses a service as a whole, and Provider turns other indexes into one entry of a list.
 */
#include "devtools/DebugAdsCommand.h"

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "services/IBanners.h"
#include "services/IInterstitial.h"
#include "services/IRewardedVideo.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineAds.h"
#include "services/MediationController.h"
#include "state/ILanternEngine.h"

namespace castra {

namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }

// The provider at `index` of one of the older layer's lists, or null with a log line.
template <class T>
T* Provider(const std::vector<std::shared_ptr<T>>& list, int index, const char* command) {
  // The sign is tested before the cast to size_t, where -1 would become a huge index. An empty
  // slot counts as missing too: with two providers, index 2 and a null at index 1 both end in the
  // error.
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) {
    AbstractCommanderHolder::Error(std::string("DEVTOOLS - ") + command + ": no provider " + std::to_string(index) +
                                   " (there are " + std::to_string(list.size()) + ")");
    return nullptr;
  }
  // The list's shared_ptr keeps ownership; callers use the raw pointer at once and do not store
  // it.
  return list[static_cast<size_t>(index)].get();
}
}  // namespace

// The order of these calls is the order of the buttons in the tab. The lambdas capture this, so
// the holder must stay at the same address for as long as its commands can be invoked.
DebugAdsCommand::DebugAdsCommand() {
  tabName = "Ads";
  Command("CMD_CheckAdsEnabled", [this] { CMD_CheckAdsEnabled(); });
  Command<int>("CMD_CheckInterstitial", [this](int i) { CMD_CheckInterstitial(i); });
  Command<int>("CMD_CheckVideoReward", [this](int i) { CMD_CheckVideoReward(i); });
  Command<int>("CMD_ShowInterstitial", [this](int i) { CMD_ShowInterstitial(i); });
  Command<int>("CMD_ShowVideoReward", [this](int i) { CMD_ShowVideoReward(i); });
  Command<int>("CMD_ShowBannerTop", [this](int i) { CMD_ShowBannerTop(i); });
  Command<int>("CMD_ShowBannerBottom", [this](int i) { CMD_ShowBannerBottom(i); });
  Command("CMD_SetPlayerVIP", [this] { CMD_SetPlayerVIP(); });
  Command("CMD_RemovePlayerVIP", [this] { CMD_RemovePlayerVIP(); });
}

void DebugAdsCommand::OnInit(engine::Object* owner) {
  auto& inj = LanternInjector::the();
  // The callbacks are bound to owner but write into this holder, so the holder has to outlive the
  // owner's bindings.
  inj.TryOrDelegateInjection<LanternEngine>(Callback<LanternEngine*>(owner, [this](LanternEngine* e) { SetEngine(e); }));
  inj.TryOrDelegateInjection<LanternEngineAds>(Callback<LanternEngineAds*>(owner, [this](LanternEngineAds* a) { SetAds(a); }));
  inj.TryOrDelegateInjection<MediationController>(
      Callback<MediationController*>(owner, [this](MediationController* m) { SetMediation(m); }));
}

void DebugAdsCommand::SetEngine(LanternEngine* engine) { lanternEngine = engine; }
void DebugAdsCommand::SetAds(LanternEngineAds* ads) { lanternEngineAds = ads; }
void DebugAdsCommand::SetMediation(MediationController* mediation) { mediationController = mediation; }

MediationController* DebugAdsCommand::Mediation(const char* command) {
  // The handle empties when the service is destroyed, so the registry is asked again on each use.
  // The result can still be null, and callers must check it; the error is already logged by then.
  if (!mediationController.get()) mediationController = LanternInjector::the().InjectInstance<MediationController>();
  MediationController* m = mediationController.get();
  if (!m) Error(std::string("DEVTOOLS - ") + command + ": no ad mediation");
  return m;
}

LanternEngineAds* DebugAdsCommand::Ads(const char* command) {
  if (!lanternEngineAds.get()) lanternEngineAds = LanternInjector::the().InjectInstance<LanternEngineAds>();
  LanternEngineAds* a = lanternEngineAds.get();
  if (!a) Error(std::string("DEVTOOLS - ") + command + ": the older ad layer is not started (it starts with the engine)");
  return a;
}

void DebugAdsCommand::CMD_CheckAdsEnabled() {
  if (auto* a = Ads("CMD_CheckAdsEnabled"))
    Info(std::string("Banners: ") + Bool(a->IsEnableBanners()) + " | Interstitial: " + Bool(a->IsEnableInterstitials()) +
         " | VideoRewards: " + Bool(a->IsEnableVideoRewards()));
}

void DebugAdsCommand::CMD_CheckInterstitial(int index) {
  auto* a = Ads("CMD_CheckInterstitial");
  if (!a) return;
  // -1 asks the layer as a whole. Any other value goes to Provider, so -2 is reported as a missing
  // provider.
  if (index == -1) {
    Info(std::string("Interstitial check: ") + Bool(a->CheckInterstitial()));
    return;
  }
  if (auto* p = Provider(a->adsListInterstitial, index, "CMD_CheckInterstitial"))
    Info(std::string("Interstitial check: ") + Bool(p->CheckReadyInterstitial()));
}

void DebugAdsCommand::CMD_CheckVideoReward(int index) {
  auto* a = Ads("CMD_CheckVideoReward");
  if (!a) return;
  if (index == -1) {
    Info(std::string("Video reward check: ") + Bool(a->CheckVideoReward()));
    return;
  }
  if (auto* p = Provider(a->adsListVideoReward, index, "CMD_CheckVideoReward"))
    Info(std::string("Video reward check: ") + Bool(p->CheckReadyVideoReward()));
}

void DebugAdsCommand::CMD_ShowInterstitial(int index) {
  // Logged before any lookup, so this line can be followed by an error when nothing can be shown.
  Info("Running an interstitial");
  if (index == -1) {
    // Looked up by interface at the moment of use, independently of the handles that OnInit fills.
    auto* engine = LanternInjector::the().InjectInstance<ILanternEngine>();
    if (!engine) {
      Error("DEVTOOLS - CMD_ShowInterstitial: no engine to show it");
      return;
    }
    engine->ShowMediationInterstitial();
    return;
  }
  if (auto* a = Ads("CMD_ShowInterstitial"))
    if (auto* p = Provider(a->adsListInterstitial, index, "CMD_ShowInterstitial")) p->ShowInterstitial();
}

void DebugAdsCommand::CMD_ShowVideoReward(int index) {
  Info("Running a video reward");
  if (index != -1) return;
  if (auto* m = Mediation("CMD_ShowVideoReward")) m->ShowVideoReward();
}

// Shared by the top and bottom commands; command is the caller's name, used in error lines. The
// top flag matters to the older providers and to the log line, not to the mediation.
void DebugAdsCommand::ShowBanner(int index, bool top, const char* command) {
  Info(top ? "Showing a banner on the top" : "Showing a banner on the bottom");
  if (index == -1) {
    // The mediation's banner always sits at the bottom.
    if (auto* m = Mediation(command)) m->ShowBanner();
    return;
  }
  if (auto* a = Ads(command))
    if (auto* p = Provider(a->adsListBanner, index, command))
      p->ShowBanner(top ? AdsBannerPosition::Top : AdsBannerPosition::Bottom);
}

void DebugAdsCommand::CMD_ShowBannerTop(int index) { ShowBanner(index, true, "CMD_ShowBannerTop"); }
void DebugAdsCommand::CMD_ShowBannerBottom(int index) { ShowBanner(index, false, "CMD_ShowBannerBottom"); }
void DebugAdsCommand::CMD_SetPlayerVIP() { engine::Prefs::SetInt(vipKey, 1); }
// Stores 0 instead of deleting the key, so the preference still exists afterwards.
void DebugAdsCommand::CMD_RemovePlayerVIP() { engine::Prefs::SetInt(vipKey, 0); }

}  // namespace castra
