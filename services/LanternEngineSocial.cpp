#include "services/LanternEngineSocial.h"

#include "framework/LanternEngineConfiguration.h"

namespace castra {

void LanternEngineSocial::Initialize(LanternEngine* engine, const LanternEngineConfiguration& general,
                                     const LanternEngineShareConfiguration*) {
  (void)engine;
  webPage = general.webPage;
  storeCompanyID = general.storeCompanyID;
}

}  // namespace castra
