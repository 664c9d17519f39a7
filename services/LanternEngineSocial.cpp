#include "engine/Device.h"
#include "services/LanternEngineSocial.h"

#include <cctype>

#include "engine/Clipboard.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "framework/LanternEngineConfiguration.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngine.h"

namespace castra {

namespace {
// A configured id goes into a query: anything but letters, digits and "-._~" is escaped.
std::string QueryValue(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
}  // namespace

void LanternEngineSocial::Awake() {
  // Registered under ILanternEngineSocial by the engine (a second engine's copy must not
  // take the entry) or by the game where it starts without the boot.
  webPage = engine::Settings::GetOr("web_page_url", kWebPageAddress);
  storeCompanyID = engine::Settings::GetOr("store_company_id", kCompanyId);
}

void LanternEngineSocial::OnDestroy() {
  if (LanternInjector::the().InjectInstance<ILanternEngineSocial>() == this)
    LanternInjector::the().RemoveObject<ILanternEngineSocial>();
}

void LanternEngineSocial::Initialize(LanternEngine* engine, const LanternEngineConfiguration& general,
                                     const LanternEngineShareConfiguration* share) {
  lanternEngine = engine;
  if (!general.webPage.empty()) webPage = general.webPage;
  if (!general.storeCompanyID.empty()) storeCompanyID = general.storeCompanyID;
  if (share) {
    titleShare = share->titleShare;
    bodyShare = share->bodyShare;
  }
}

void LanternEngineSocial::ShareAllMedia() {
  lastShare = ShareIntent{};
  lastShare.subject = lastShare.title = titleShare;
  lastShare.text = bodyShare;
  engine::Clipboard::SetText(bodyShare);
  engine::Log::Info("LANTERNENGINE - no share sheet here: the share text is on the clipboard");
  if (announceCopied) announceCopied(bodyShare);
}

void LanternEngineSocial::RateApp() {
  // The page of the package that is running, whichever build it is.
  engine::Links::Open("market://details?id=" + engine::Device::Info().applicationId);
}

void LanternEngineSocial::MoreGames() {
  engine::Links::Open("http://" + engine::Settings::GetOr("store_host", kStoreHost) +
                      "/store/apps/dev?id=" + QueryValue(storeCompanyID));
}

void LanternEngineSocial::WebPage() {
  if (webPage.empty()) {
    engine::Log::Warning("LANTERNENGINE - no web page is configured");
    return;
  }
  engine::Links::Open(webPage);
}

}  // namespace castra
