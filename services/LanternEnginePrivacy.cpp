/*
 * Stores the consent answer and acts on it. Initialize settles the policy addresses and may accept
 * at once; CheckAcceptance reads the answer and, if there is none, sets ShowAgreement to run
 * later. AcceptAndContinue cancels that delayed call, records the answer through ChangeAcceptance
 * and lets the engine go on. The answer lives in the preferences, not in a field, so each check
 * reads it afresh.
 */
#include "services/LanternEnginePrivacy.h"

#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/i18n/Localization.h"
#include "framework/LanternEngineConfiguration.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngine.h"

namespace castra {
namespace {
constexpr const char* kFirstLoading = "firstLoadingComplete";  // once per installation
const std::string kDefaultPolicy = "https://castra-game.example/privacy";

// Analytics is looked up at each call; with none registered the event is dropped.
void Send(const std::string& event) {
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) a->SendCustomAnalitic(event, {});
}
}  // namespace

// A missing key reads as 0, so a player who has never answered counts as not having accepted.
bool LanternEnginePrivacy::savedAceptance() const { return engine::Prefs::GetInt(keyAcceptance, 0) == 1; }
// Sets the value without saving; ChangeAcceptance does the save.
void LanternEnginePrivacy::savedAceptance(bool accepted) { engine::Prefs::SetInt(keyAcceptance, accepted ? 1 : 0); }

void LanternEnginePrivacy::Initialize(LanternEngine* engine) {
  SetStatus(ComponentStatus::INITIALIZING);
  lanternEngine = engine;
  lanternEngineAnalitics = LanternInjector::the().InjectInstance<IAnalytics>();
  const LanternEngineConfiguration* config = engine ? engine->lanternEngineConfiguration.get() : nullptr;
  // The configured page wins over the default, and a setting wins over both. Without their own
  // settings, the Spanish and Japanese addresses are this page with a language query added.
  const std::string page = config && !config->webPrivacyPolicy.empty() ? config->webPrivacyPolicy : kDefaultPolicy;
  webPrivacyPolicy = engine::Settings::GetOr("privacy_policy_url", page);
  webPrivacyPolicy_es = engine::Settings::GetOr("privacy_policy_url_es", page + "?lang=es");
  webPrivacyPolicy_jp = engine::Settings::GetOr("privacy_policy_url_jp", page + "?lang=ja");
  SetStatus(ComponentStatus::INITIALIZED);
  // An answer already stored is not given again, so the acceptance events are not repeated at
  // every start. This only records the answer; it does not ask the engine to connect.
  if (acceptOnStart && !savedAceptance()) ChangeAcceptance(true);
}

bool LanternEnginePrivacy::CheckAcceptance() {
  const bool accepted = savedAceptance();
  if (!accepted) ENGINE_INVOKE(ShowAgreement, 2.0f);
  return accepted;
}

void LanternEnginePrivacy::ShowAgreement() {
  if (engine::Resources::HasFactory("CanvasPrivacy"))
    engine::Resources::Instantiate("CanvasPrivacy");
  else
    engine::Log::Warning("LANTERNENGINE - no consent window in this build; start with --accept-terms to accept");
  // The request is reported even when there was no window to show.
  Send("gdprRequest");
}

void LanternEnginePrivacy::ShowPostAgreement() {
  if (engine::Resources::HasFactory("CanvasPrivacyPost")) engine::Resources::Instantiate("CanvasPrivacyPost");
}

void LanternEnginePrivacy::ChangeAcceptance(bool acceptance) {
  if (acceptance) {
    // The flag is kept in the preferences, so the first-loading event goes out with the first
    // acceptance only; later ones send just "gdprAccepted". A refusal sends nothing.
    if (engine::Prefs::GetInt(std::string("LanternUniqueEvent_") + kFirstLoading, 0) == 0) {
      engine::Prefs::SetInt(std::string("LanternUniqueEvent_") + kFirstLoading, 1);
      Send(kFirstLoading);
    }
    Send("gdprAccepted");
  }
  savedAceptance(acceptance);
  // One save covers both the flag and the answer.
  engine::Prefs::Save();
}

// Matches the language names exactly; any other language gets the general page.
const std::string& LanternEnginePrivacy::PrivacyPolicyFor(const std::string& language) const {
  if (language == "Spanish") return webPrivacyPolicy_es;
  if (language == "Japanese") return webPrivacyPolicy_jp;
  return webPrivacyPolicy;
}

void LanternEnginePrivacy::ShowPrivacyPolicy() {
  engine::Links::Open(PrivacyPolicyFor(engine::Localization::CurrentLanguage()));
}

void LanternEnginePrivacy::AcceptAndContinue() {
  // Without this, accepting within the 2 s delay would still bring up the consent window
  // afterwards. The text must match the method name scheduled in CheckAcceptance.
  CancelInvoke("ShowAgreement");
  ChangeAcceptance(true);
  if (LanternEngine* e = LanternInjector::the().InjectInstance<LanternEngine>()) e->TryGameServicesConnection(true);
}

}  // namespace castra
