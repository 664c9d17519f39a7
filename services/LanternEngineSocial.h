#pragma once
// Sharing, rating and links. It needs no service: the engine starts it straight to
// INITIALIZED, and it answers even before that (the scenes started without the boot use
// it as it is). The desktop has no share sheet: sharing copies the text to the clipboard
// and says so. Store links other than web addresses are only logged there.
#include <functional>
#include <string>

#include "framework/AbstractLanternEngineComponent.h"
#include "services/ILanternEngineSocial.h"
#include "services/LanternEngineShareConfiguration.h"

namespace castra {

struct LanternEngineConfiguration;

class LanternEngineSocial : public AbstractLanternEngineComponent, public ILanternEngineSocial {
 public:
  static constexpr const char* kStoreHost = "play.google.com";
  static constexpr const char* kCompanyId = "CastraStudio";

  // What a share hands the platform: the send action with a plain text.
  struct ShareIntent {
    std::string action = "android.intent.action.SEND";
    std::string type = "text/plain";
    std::string subject, title, text;
  };

  // Tells the player the text is on the clipboard (the game sets it: a notice).
  static inline std::function<void(const std::string& text)> announceCopied;

  void Initialize(LanternEngine* engine, const LanternEngineConfiguration& general,
                  const LanternEngineShareConfiguration* share);

  void ShareAllMedia() override;
  void RateApp() override;
  void MoreGames() override;
  void WebPage() override;

  std::string webPage, storeCompanyID;
  std::string titleShare = LanternEngineShareConfiguration::kTitle;
  std::string bodyShare = LanternEngineShareConfiguration::kBody;
  ShareIntent lastShare;  // the last share sent

  // Defaults from the settings until Initialize brings the engine's.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace castra
