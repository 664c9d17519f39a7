#include "game/GameSetup.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/BootScenes.h"
#include "game/MainScene.h"
#include "game/SimulatedStoreDialog.h"
#include "game/StandIns.h"
#include "game/LoadingAnimation.h"
#include "game/UIWhatsNewWindow.h"
#include "interface/InterfaceResources.h"
#include "interface/SfxUIController.h"
#include "interface/UIGenericDialog.h"
#include "interface/UILayersController.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineSocial.h"
#include "state/TranslationsController.h"
#include "state/UISelectLanguage.h"
#include "ui/GameWindowResources.h"

namespace castra {

namespace {
// The language window reaches the interface through static hooks. Each hook looks its controller
// up when it is called, not when it is wired, so it follows scene changes and does nothing while
// no such controller exists.
void WireLanguageWindow() {
  engine::Resources::RegisterFactory("Windows/CanvasLanguage",
                                     [](engine::GameObject* parent) { return UISelectLanguage::Create(parent); });
  UISelectLanguage::hooks.addLayer = [](engine::GameObject* window) {
    if (auto* layers = LanternInjector::the().InjectInstance<UILayersController>()) layers->AddLayer(window);
  };
  UISelectLanguage::hooks.closeLayer = [] {
    if (auto* layers = LanternInjector::the().InjectInstance<UILayersController>()) layers->CloseLastLayer(true);
  };
  UISelectLanguage::hooks.clickSound = [] {
    if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickDefault);
  };
}
}  // namespace

// Loads no scene itself; the caller does that afterwards, when the names and paths registered here
// can be resolved.
void SetUpGame(engine::World& world, GameStart start) {
  InterfaceResources::Register();
  GameWindowResources::Register();
  RegisterGameScenes(world);
  RegisterBootScenes(world);
  WireLanguageWindow();
  LanternEngineSocial::announceCopied = [](const std::string&) {
    UIGenericDialog::CreateGenericDialogTimed("SOCIAL/share_copied", 2.5f);
  };
  SimulatedPurchases::confirmDialog = [](const StoreProduct& p, SimulatedPurchases::Decide d) {
    SimulatedStoreDialog::Ask(p, std::move(d));
  };
  engine::Resources::RegisterFactory("Windows/CanvasWhatsNew/GooglePlay",
                                     [](engine::GameObject* parent) { return UIWhatsNewWindow::Create(parent); });
  engine::Resources::RegisterFactory("Canvas/CanvasLoadingInvasion",
                                     [](engine::GameObject* parent) { return LoadingAnimation::Create(parent); });
  if (!LanternInjector::the().InjectInstance<TranslationsController>())
    world.CreateObject("TranslationsController")->AddComponent<TranslationsController>();
  if (start == GameStart::Boot) return;
  if (LanternInjector::the().InjectInstance<EngineStandIn>() || LanternInjector::the().InjectInstance<LanternEngine>())
    return;
  engine::GameObject* engineObject = world.CreateObject("LanternEngine");
  engineObject->SetDontDestroyOnLoad(true);
  engineObject->AddComponent<EngineStandIn>();
  // Sharing works the same without the boot; the engine would register it.
  LanternInjector::the().SetObject<ILanternEngineSocial>(engineObject->AddComponent<LanternEngineSocial>());
  engineObject->AddComponent<AnalyticsStandIn>();
}

}  // namespace castra
