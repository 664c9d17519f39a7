#include "game/MainScene.h"

#include "battle/BattlefieldLayout.h"
#include "battle/BattlefieldTemplates.h"
#include "battle/Touch_Battle.h"
#include "battle/UIWaveController.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "framework/LanternInjector.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "interface/UIManager.h"
#include "map/AchievementsController.h"
#include "map/CardsController.h"
#include "map/MapScene.h"
#include "map/LanternEngineIAP.h"
#include "map/MapResources.h"
#include "map/OfferController.h"
#include "map/OfferPacksManager.h"
#include "progression/BankController.h"
#include "progression/ProgressionResources.h"
#include "game/MainController.h"
#include "tavern/ChallengeResources.h"
#include "tavern/DailyMissionScene.h"
#include "tavern/TavernController.h"
#include "tavern/TavernResources.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {

void RegisterGameScenes(engine::World& world) {
  RegisterBattleResources();
  ProgressionResources::Register();
  RegisterMapResources();
  MapResources::Register();
  world.scenes().Register("MainScene", [] { BuildMainScene(); });
  // After the battle's: the tavern building is the tavern's own template.
  TavernResources::Register();
  ChallengeResources::Register();
  world.scenes().Register(DailyMissionScene::kName, [] { DailyMissionScene::Build(); });
  world.scenes().Register("MapScene", [] { BuildMapScene(); });
}

MainController* BuildMainScene() {
  using engine::GameObject;
  GameObject* light = GameObject::Create("Directional Light");

  GameObject* ui = GameObject::Create("UI");
  ui->AddComponent<UILayersController>();
  // The menu windows, made once a scene and reactivated.
  ui->AddComponent<UIManager>();
  // The speed button, the freezing windows and the tutorial all go through it.
  ui->AddComponent<TimeController>();
  ProgressionResources::BuildColonyIncome(ui);
  MusicController::CreateGameAudio();

  GameObject* field = GameObject::Create("Battlefield");
  BattlefieldAnchors anchors = BattlefieldLayout::Load().Build(field);

  GameObject* cards = GameObject::Create("Cards");
  cards->AddComponent<CardsController>();
  cards->AddComponent<OfferPacksManager>();
  cards->AddComponent<LanternEngineIAP>();
  cards->AddComponent<OfferController>();
  cards->AddComponent<AchievementsController>();

  // The building with its icon comes from "Tavern/Tavern" once the tavern is unlocked.
  GameObject* tavern = GameObject::Create("Tavern");
  tavern->AddComponent<TavernController>();

  // The flow controller comes last: its creation runs the start-up and takes the others
  // from this object.
  GameObject* controller = GameObject::Create("MainController");
  controller->AddComponent<UpgradesController>(anchors);
  controller->AddComponent<WaveController>();
  controller->AddComponent<UIWaveController>();
  controller->AddComponent<UIController>();
  controller->AddComponent<engine::AudioSource>();  // the general's war cry
  controller->AddComponent<TutorialController>();
  controller->AddComponent<BankController>();
  auto* main = controller->AddComponent<MainController>(light);
  // The battle camera picks the screen's camera once the screen is known.
  GameObject::Create("BattleCamera")->AddComponent<Touch_Battle>();
  return main;
}

bool StartNextHomeWave() {
  MainController* main = LanternInjector::the().InjectInstance<MainController>();
  if (!main) {
    engine::Log::Error("MAIN - no main scene is loaded; no wave starts");
    return false;
  }
  if (MainController::worldScreen != WorldScreen::Upgrade) {
    engine::Log::Error(std::string("MAIN - a home wave starts from the home screen, not ") +
                       ToString(MainController::worldScreen));
    return false;
  }
  main->StartWave(WorldScreen::Upgrade);
  return true;
}

}  // namespace castra
