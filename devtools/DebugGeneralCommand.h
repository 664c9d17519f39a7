#pragma once
// General tools: remove the panel, reload the scene, wipe the store and save to the cloud,
// a timer, a stress test of wall purchases, links, the legacy time source, and a stress
// test of object creation that stops at a bound.
#include <memory>
#include <string>

#include "devtools/AbstractCommanderHolder.h"
#include "framework/LanternTimer.h"

namespace castra {

class DebugGeneralCommand : public AbstractCommanderHolder {
 public:
  // Objects CMD_ForceCrashGameObjects makes at most in one press.
  static constexpr int kMaxCrashObjects = 20000;
  // The store page the rating-link test opens (only web links leave the game).
  static constexpr const char* kRateUrl = "https://play.google.com/store/apps/details?id=";  // + the running identifier

  DebugGeneralCommand();
  std::string typeName() const override { return "DebugGeneralCommand"; }

  std::unique_ptr<LanternTimer> timer = std::make_unique<LanternTimer>();

  void CMD_DestroyDebugCommander();
  void CMD_ResetScene();
  void CMD_ResetCloud();
  void CMD_ResetTimer();
  void CMD_ForceGC(int ammount);
  void CMD_ForceOpenURL(const std::string& url);
  void CMD_FORCERATEURL();
  void CMD_ForceLegacyTimeRetriever();
  void CMD_ResetTimeRetrieverToDefault();
  void CMD_ForceCrashGameObjects();
};

}  // namespace castra
