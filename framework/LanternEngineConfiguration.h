#pragma once
// The boot singleton's general settings, a component on the start-up scene's
// configuration object. The defaults are the compiled ones; the scene may change them.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

struct LanternEngineConfiguration : public engine::Component {
  bool enableDebug = false;
  float timeOut = 10;  // seconds a pending service may take once the scene is 90 % loaded
  float timeMin = 1;   // least loading time, seconds
  std::string webPrivacyPolicy;
  std::string webPage;
  std::string storeCompanyID;
  bool enableGeoLocation = true, debugGeoLocation = false;
  bool enableLocalNotifications = true, debugLocalNotifications = false;
  // Server time waits for remote configuration's answer.
  bool remoteServicesDependency = true;
  bool enableTimeRetriever = true, debugTimeRetriever = false;
  bool enableBackendAnalytics = true, debugBackendAnalytics = false;
  bool enableRemoteConfig = true, debugRemoteConfig = false;
  std::string nameFirstGameScreen;  // the scene loaded at the end of start-up
  engine::Ref<engine::GameObject> objectLoading;    // parent of the cloud-loading indicator
  engine::Ref<engine::GameObject> debugContainer;   // parent of the status dots
  std::string debugDotTemplate;                     // resource path of one status dot
};

}  // namespace castra
