#pragma once
// Sharing, rating and links. It needs no service: the engine starts it straight to
// INITIALIZED. The share settings sit beside the engine.
#include <string>

#include "services/LanternEngineShareConfiguration.h"
#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

struct LanternEngineConfiguration;

class LanternEngineSocial : public AbstractLanternEngineComponent {
 public:
  void Initialize(LanternEngine* engine, const LanternEngineConfiguration& general,
                  const LanternEngineShareConfiguration* share);
  std::string webPage, storeCompanyID;
};

}  // namespace castra
