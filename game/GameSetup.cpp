#include "game/GameSetup.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/MainScene.h"
#include "game/StandIns.h"
#include "interface/InterfaceResources.h"
#include "ui/GameWindowResources.h"

namespace castra {

void SetUpGame(engine::World& world) {
  InterfaceResources::Register();
  GameWindowResources::Register();
  RegisterGameScenes(world);
  if (LanternInjector::the().InjectInstance<EngineStandIn>()) return;
  engine::GameObject* engineObject = world.CreateObject("LanternEngine");
  engineObject->SetDontDestroyOnLoad(true);
  engineObject->AddComponent<EngineStandIn>();
  engineObject->AddComponent<SocialStandIn>();
  engineObject->AddComponent<AnalyticsStandIn>();
}

}  // namespace castra
