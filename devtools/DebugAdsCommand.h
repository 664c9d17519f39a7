#pragma once
// Commands on the ads: the switches and readiness of the older ad layer, showing an
// interstitial, a rewarded video or a banner through the mediation (index -1) or one of the
// older layer's providers, and the VIP flag. Services are weak handles set from the
// registry (the delegations bound to the panel) and taken again when one has gone.
#include <string>

#include "devtools/AbstractCommanderHolder.h"
#include "engine/Object.h"

namespace castra {

class LanternEngine;
class LanternEngineAds;
class MediationController;

class DebugAdsCommand : public AbstractCommanderHolder {
 public:
  DebugAdsCommand();
  std::string typeName() const override { return "DebugAdsCommand"; }

  std::string vipKey = "vipUser";
  engine::Ref<LanternEngine> lanternEngine;
  engine::Ref<LanternEngineAds> lanternEngineAds;
  engine::Ref<MediationController> mediationController;

  void SetEngine(LanternEngine* engine);
  void SetAds(LanternEngineAds* ads);
  void SetMediation(MediationController* mediation);

  void CMD_CheckAdsEnabled();
  void CMD_CheckInterstitial(int index);
  void CMD_CheckVideoReward(int index);
  void CMD_ShowInterstitial(int index);
  void CMD_ShowVideoReward(int index);
  void CMD_ShowBannerTop(int index);
  void CMD_ShowBannerBottom(int index);
  void CMD_SetPlayerVIP();
  void CMD_RemovePlayerVIP();

 protected:
  void OnInit(engine::Object* owner) override;

 private:
  MediationController* Mediation(const char* command);
  LanternEngineAds* Ads(const char* command);
  void ShowBanner(int index, bool top, const char* command);
};

}  // namespace castra
