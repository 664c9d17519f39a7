#pragma once
// The player's privacy consent: remembers the answer in the store, and shows the consent
// window 2 s after start when the answer is missing. The start-up waits for it; accepting
// (the window's Accept, or castra --accept-terms) continues the start-up.
#include <string>

#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class LanternEnginePrivacy : public AbstractLanternEngineComponent {
 public:
  static constexpr const char* keyAcceptance = "lanternEnginePrivacyAccept";
  // Accept at start, as the window's Accept button would (castra --accept-terms).
  static inline bool acceptOnStart = false;
  std::string webPrivacyPolicy, webPrivacyPolicy_es, webPrivacyPolicy_jp;

  bool savedAceptance() const;
  void savedAceptance(bool accepted);

  void Initialize(LanternEngine* engine);
  // Schedules the consent window in 2 s when the terms are not accepted; returns whether
  // they are.
  bool CheckAcceptance();
  void ShowAgreement();
  void ShowPostAgreement();
  void ChangeAcceptance(bool acceptance);
  // What the window's Accept button does: accept, then continue the start-up.
  void AcceptAndContinue();
};

}  // namespace castra
