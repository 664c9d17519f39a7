#include "services/LanternEnginePrivacy.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngine.h"

namespace castra {
namespace {
constexpr const char* kFirstLoading = "firstLoadingComplete";  // once per installation

void Send(const std::string& event) {
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) a->SendCustomAnalitic(event, {});
}
}  // namespace

bool LanternEnginePrivacy::savedAceptance() const { return engine::Prefs::GetInt(keyAcceptance, 0) == 1; }
void LanternEnginePrivacy::savedAceptance(bool accepted) { engine::Prefs::SetInt(keyAcceptance, accepted ? 1 : 0); }

void LanternEnginePrivacy::Initialize(LanternEngine* engine) {
  SetStatus(ComponentStatus::INITIALIZING);
  lanternEngine = engine;
  SetStatus(ComponentStatus::INITIALIZED);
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
  Send("gdprRequest");
}

void LanternEnginePrivacy::ShowPostAgreement() {
  if (engine::Resources::HasFactory("CanvasPrivacyPost")) engine::Resources::Instantiate("CanvasPrivacyPost");
}

void LanternEnginePrivacy::ChangeAcceptance(bool acceptance) {
  if (acceptance) {
    if (engine::Prefs::GetInt(std::string("LanternUniqueEvent_") + kFirstLoading, 0) == 0) {
      engine::Prefs::SetInt(std::string("LanternUniqueEvent_") + kFirstLoading, 1);
      Send(kFirstLoading);
    }
    Send("gdprAccepted");
  }
  savedAceptance(acceptance);
  engine::Prefs::Save();
}

void LanternEnginePrivacy::AcceptAndContinue() {
  CancelInvoke("ShowAgreement");
  ChangeAcceptance(true);
  if (LanternEngine* e = LanternInjector::the().InjectInstance<LanternEngine>()) e->TryGameServicesConnection(true);
}

}  // namespace castra
