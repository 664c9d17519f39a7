/*
 * Builds the two start-up scenes in code and registers them with the world by name, together with
 * the factories of the windows that start-up can open. RegisterBootScenes only stores lambdas; a
 * scene's objects come into being when the world loads that scene, and a window when its resource
 * path is instantiated. The logo scene makes sure the global controller exists, and the splash
 * scene ends by building the engine object. Both scenes can be loaded again, because each looks in
 * the injector before creating its process-wide object.
 */
#include "game/BootScenes.h"

#include <string>
#include <vector>

#include "battle/RandomImageSelector.h"
#include "battle/SetRandomAnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "game/LanternEngineFacade.h"
#include "game/StandIns.h"
#include "game/StartupHooks.h"
#include "interface/PrivacyUI.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineBuilder.h"
#include "services/LanternEnginePrivacy.h"
#include "services/LanternEngineGameServices.h"
#include "services/UIGameServicesError.h"
#include "state/GlobalController.h"
#include "state/LogoSceneBehaviour.h"
#include "state/SplashScreen.h"

namespace castra {

namespace {

using engine::ui::UIBuilder;

void BuildLogoScene() {
  // The controller is created only when the injector finds none, so coming back to this scene does
  // not make a second one.
  if (!LanternInjector::the().InjectInstance<GlobalController>())
    engine::CreateObject("GlobalController")->AddComponent<GlobalController>();
  engine::GameObject* canvas = UIBuilder::CreateCanvas("CanvasLogo", 1000)->gameObject();
  auto* logo = canvas->AddComponent<LogoSceneBehaviour>();
  logo->logoImage = UIBuilder::CreateImage("Logo", canvas, {256, 256}, "UI/Logo/logo");
  logo->textImage = UIBuilder::CreateImage("LogoText", canvas, {400, 60}, "UI/Logo/text");
  logo->textImage->rectTransform()->SetAnchoredPosition({0, -180});
}

void BuildSplashScene() {
  engine::GameObject* canvas = UIBuilder::CreateCanvas("CanvasSplash", 0)->gameObject();
  auto* splash = canvas->AddComponent<SplashScreen>();
  splash->imageLoading = UIBuilder::CreateImage("Background", canvas, {1280, 720});
  splash->imageLoading->rectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});  // the whole window
  // One of the splash pictures, a new one each start.
  canvas->AddComponent<RandomImageSelector>(
      std::vector<std::string>{"UI/Splash/splash_0", "UI/Splash/splash_1", "UI/Splash/splash_2"}, splash->imageLoading.get());
  // A legionary marches while the game loads, not always the same one.
  engine::GameObject* marcher = engine::GameObject::Create("Marcher", canvas);
  // The animator is added before the component that picks one of the three controllers for it.
  marcher->AddComponent<engine::Animator>();
  marcher->AddComponent<SetRandomAnimatorController>(
      std::vector<std::string>{"Animations/Soldier_Melee", "Animations/Soldier_Ranged", "Animations/Soldier_Mounted"});
  const std::string loading = engine::Localization::Get("NORMAL/loading");
  // Four steps of one animation, the translated word followed by zero to three dots. The first
  // step equals the text the label is created with, so the label starts in step.
  splash->stepText = {loading, loading + ".", loading + "..", loading + "..."};
  splash->textLoading = UIBuilder::CreateText("TextLoading", canvas, loading, {400, 60});
  // The engine object comes once per process: a later load of this scene makes no second.
  if (LanternInjector::the().HasInstance<LanternEngine>() && LanternInjector::the().InjectInstance<LanternEngine>())
    return;
  // Reached only when no live engine is registered. The facade goes onto the engine's own game
  // object, so the two share one lifetime.
  LanternEngine* lantern = LanternEngineBuilder::Build();
  engine::GameObject* go = lantern->gameObject();
  go->AddComponent<LanternEngineFacade>();
}

}  // namespace

// Must run before either scene is loaded by name. The hooks are wired first, ahead of any scene
// that could trigger them.
void RegisterBootScenes(engine::World& world) {
  WireStartupHooks();
  world.scenes().Register("LogoScene", [] { BuildLogoScene(); });
  world.scenes().Register("SplashScene", [] { BuildSplashScene(); });
  engine::Resources::RegisterFactory(LanternEngineGameServices::GAME_SERVICES_ERROR_WINDOW_PATH,
                                     [](engine::GameObject* parent) { return UIGameServicesError::Create(parent); });
  // One window class serves two paths, and the flag handed to Create tells them apart: false for
  // the start-up path, true for the later one.
  engine::Resources::RegisterFactory(PrivacyUI::kStartupPath,
                                     [](engine::GameObject* parent) { return PrivacyUI::Create(parent, false); });
  engine::Resources::RegisterFactory(PrivacyUI::kPostPath,
                                     [](engine::GameObject* parent) { return PrivacyUI::Create(parent, true); });
}

}  // namespace castra
