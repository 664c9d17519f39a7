/*
 * Assembles the engine in code: two configuration objects, one object carrying the service
 * components, and a separate one for attribution. The caller's parts are handed to the components
 * that use them, and the boot component comes after the services because it takes the two
 * configuration objects and registers what is already there. It then tells whether an engine
 * already existed, which decides whether the new helper objects stay.
 */
#include "services/LanternEngineBuilder.h"

#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "framework/LanternEngineConfiguration.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternTimeManager.h"
#include "services/FakeTimeRetriever.h"
#include "services/FolderGameServices.h"
#include "services/LanternEngine.h"
#include "services/LanternAttribution.h"
#include "services/LanternEngineAdsConfiguration.h"
#include "services/LanternEngineAnalitics.h"
#include "services/LanternEngineCrashReports.h"
#include "services/LanternEngineGameServices.h"
#include "services/LanternEngineGeoLocation.h"
#include "services/LanternEngineIAPService.h"
#include "services/IPurchases.h"
#include "services/LanternEngineLocalNotifications.h"
#include "services/LanternEnginePrivacy.h"
#include "services/LanternEngineRemoteConfigRetriever.h"
#include "services/LanternEngineShareConfiguration.h"
#include "services/LanternEngineSocialNetwork.h"
#include "services/LanternEngineSocial.h"
#include "services/LanternEngineTimeRetriever.h"
#include "services/MediationController.h"

namespace castra {

// Returns the boot component just created, also when it is a duplicate, so a caller that may build
// twice should check duplicate() before relying on it.
LanternEngine* LanternEngineBuilder::Build(const LanternEngineParts& parts) {
  engine::GameObject* general = engine::CreateObject("LanternEngineConfigGeneral");
  auto* config = general->AddComponent<LanternEngineConfiguration>();
  config->nameFirstGameScreen = "MainScene";
  engine::GameObject* android = engine::CreateObject("LanternEngineConfigAndroid");
  android->AddComponent<LanternEngineGameServicesConfiguration>()->leaderboardID = {"waves"};
  android->AddComponent<MediationConfiguration>();
  android->AddComponent<LanternEngineAdsConfiguration>();
  android->AddComponent<LanternEngineIAPConfiguration>()->catalogue = StoreCatalogue::Load();
  // The shared text ends with the address from the "share_url" setting, or the built-in one when
  // that setting is absent. It is put together once, here, so a later change of the setting does
  // not reach it.
  auto* share = android->AddComponent<LanternEngineShareConfiguration>();
  share->titleShare = "Castra";
  share->bodyShare = "I hold the walls of Rome in Castra. Join me: " +
                     engine::Settings::GetOr("share_url", ILanternEngineSocial::kShareAddress);
  // The configuration lives as long as the engine that reads it.
  general->SetDontDestroyOnLoad(true);
  android->SetDontDestroyOnLoad(true);

  engine::GameObject* go = engine::CreateObject("LanternEngine");
  // A null SDK is passed on as it is; the choice of the simulator is not made here. The purchase
  // store below is handled the same way.
  go->AddComponent<MediationController>()->sdk = parts.ads;
  go->AddComponent<LanternEngineLocalNotifications>();
  go->AddComponent<LanternEngineAnalitics>();
  go->AddComponent<LanternEngineSocial>();
  go->AddComponent<LanternEngineGeoLocation>();
  // Exactly one of the two time sources is added, so the engine never finds both on its object.
  if (parts.realServerTime)
    go->AddComponent<LanternEngineTimeRetriever>();
  else
    go->AddComponent<FakeTimeRetriever>();
  go->AddComponent<LanternEngineIAPService>()->platform = parts.purchases;
  go->AddComponent<LanternEnginePrivacy>();
  go->AddComponent<LanternEngineRemoteConfigRetriever>();
  go->AddComponent<LanternTimeManager>();
  auto* services = go->AddComponent<LanternEngineGameServices>();
  // Unlike the ads and purchase parts, a missing game-services platform is replaced right here, so
  // the component is never given a null one.
  services->platform = parts.gameServices ? parts.gameServices : std::make_shared<FolderGameServices>();
  go->AddComponent<LanternEngineCrashReports>();
  go->AddComponent<LanternEngineSocialNetwork>();
  engine::GameObject* attribution = engine::CreateObject("LanternAttribution");
  attribution->AddComponent<LanternAttribution>();
  // Keep this after the service components: one added later would miss the registration done while
  // this component is created.
  auto* lantern = go->AddComponent<LanternEngine>(general, android);
  // For a duplicate, the three helper objects made above are destroyed. Two of them were marked to
  // survive scene loads, so they would otherwise stay beside those of the first engine.
  if (lantern->duplicate()) {
    engine::World::Current().Destroy(general);
    engine::World::Current().Destroy(android);
    engine::World::Current().Destroy(attribution);
  } else {
    // The event hub's scene instance: it sends "gameStarted" with the player's state at the
    // first main-scene start, through the analytics registered above.
    go->AddComponent<LanternEventHandler>();
  }
  return lantern;
}

}  // namespace castra
