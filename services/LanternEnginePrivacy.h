#pragma once
// The player's privacy consent: remembers the answer in the store, shows the consent
// window 2 s after start when the answer is missing (the start-up waits for it), opens the
// privacy policy in the player's language, and shows the later window from the pause menu.
// Accepting (the window's Accept, or castra --accept-terms) continues the start-up.
#include <string>

#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class IAnalytics;

class LanternEnginePrivacy : public AbstractLanternEngineComponent {
 public:
  static constexpr const char* keyAcceptance = "lanternEnginePrivacyAccept";
  // Accept at start, as the window's Accept button would (castra --accept-terms).
  static inline bool acceptOnStart = false;
  // The policy pages: settings "privacy_policy_url", "privacy_policy_url_es",
  // "privacy_policy_url_jp"; the configuration's page, else ours, by default.
  std::string webPrivacyPolicy, webPrivacyPolicy_es, webPrivacyPolicy_jp;
  IAnalytics* lanternEngineAnalitics = nullptr;

  bool savedAceptance() const;
  void savedAceptance(bool accepted);

  void Initialize(LanternEngine* engine);
  // Schedules the consent window in 2 s when the terms are not accepted; returns whether
  // they are.
  bool CheckAcceptance();
  void ShowAgreement();
  void ShowPostAgreement();
  void ChangeAcceptance(bool acceptance);
  // The page of the current language, in the device's browser.
  void ShowPrivacyPolicy();
  const std::string& PrivacyPolicyFor(const std::string& language) const;
  // What the window's Accept button does: accept, then continue the start-up.
  void AcceptAndContinue();
};

}  // namespace castra
