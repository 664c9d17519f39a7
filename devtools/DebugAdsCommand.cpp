#include "devtools/DebugAdsCommand.h"

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngine.h"
#include "services/MediationController.h"
#include "state/ILanternEngine.h"

namespace castra {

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
  inj.TryOrDelegateInjection<LanternEngine>(Callback<LanternEngine*>(owner, [this](LanternEngine* e) { SetEngine(e); }));
  inj.TryOrDelegateInjection<MediationController>(
      Callback<MediationController*>(owner, [this](MediationController* m) { SetMediation(m); }));
}

void DebugAdsCommand::SetEngine(LanternEngine* engine) { lanternEngine = engine; }
void DebugAdsCommand::SetMediation(MediationController* mediation) { mediationController = mediation; }

MediationController* DebugAdsCommand::Mediation(const char* command) {
  // A later start-up registers a new one: take it when the one we had is gone.
  if (!mediationController.get()) mediationController = LanternInjector::the().InjectInstance<MediationController>();
  MediationController* m = mediationController.get();
  if (!m) Error(std::string("DEVTOOLS - ") + command + ": no ad mediation");
  return m;
}

void DebugAdsCommand::NoOlderAdLayer(const char* command) {
  Error(std::string("DEVTOOLS - ") + command + ": the older ad layer is not in this build; nothing done");
}

void DebugAdsCommand::CMD_CheckAdsEnabled() { NoOlderAdLayer("CMD_CheckAdsEnabled"); }
void DebugAdsCommand::CMD_CheckInterstitial(int) { NoOlderAdLayer("CMD_CheckInterstitial"); }
void DebugAdsCommand::CMD_CheckVideoReward(int) { NoOlderAdLayer("CMD_CheckVideoReward"); }

void DebugAdsCommand::CMD_ShowInterstitial(int index) {
  Info("Running an interstitial");
  if (index != -1) {
    NoOlderAdLayer("CMD_ShowInterstitial");
    return;
  }
  auto* engine = LanternInjector::the().InjectInstance<ILanternEngine>();
  if (!engine) {
    Error("DEVTOOLS - CMD_ShowInterstitial: no engine to show it");
    return;
  }
  engine->ShowMediationInterstitial();
}

void DebugAdsCommand::CMD_ShowVideoReward(int index) {
  Info("Running a video reward");
  if (index != -1) return;
  if (auto* m = Mediation("CMD_ShowVideoReward")) m->ShowVideoReward();
}

void DebugAdsCommand::ShowBanner(int index, bool top, const char* command) {
  Info(top ? "Showing a banner on the top" : "Showing a banner on the bottom");
  if (index != -1) {
    NoOlderAdLayer(command);
    return;
  }
  // The mediation's banner always sits at the bottom.
  if (auto* m = Mediation(command)) m->ShowBanner();
}

void DebugAdsCommand::CMD_ShowBannerTop(int index) { ShowBanner(index, true, "CMD_ShowBannerTop"); }
void DebugAdsCommand::CMD_ShowBannerBottom(int index) { ShowBanner(index, false, "CMD_ShowBannerBottom"); }

void DebugAdsCommand::CMD_SetPlayerVIP() { engine::Prefs::SetInt(vipKey, 1); }
void DebugAdsCommand::CMD_RemovePlayerVIP() { engine::Prefs::SetInt(vipKey, 0); }

}  // namespace castra
