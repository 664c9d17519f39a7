/*
 * Builds the developer overlays on one canvas object and runs them from there. Static
 * initialisation registers SetUp as a plugin; SetUp creates the console, panel and inspector under
 * the same root and keeps a reference to each. Update then handles the function keys and waits for
 * a LanternEngine with an ad configuration, for which it starts the older ad layer.
 */
#include "devtools/DeveloperTools.h"

#include "devtools/AbstractCommanderHolder.h"
#include "devtools/DebugCommanderBehaviour.h"
#include "devtools/DebugEnableDisable.h"
#include "devtools/DebugLanternSignal.h"
#include "devtools/DeveloperScenes.h"
#include "devtools/DebugAdsCommand.h"
#include "devtools/DebugDailiesCommand.h"
#include "devtools/DebugGameplayCommand.h"
#include "devtools/DebugGeneralCommand.h"
#include "devtools/DebugLocalAB.h"
#include "devtools/DebugMapCommand.h"
#include "devtools/DebugNotificationsCommand.h"
#include "devtools/DebugOfferCommand.h"
#include "devtools/DebugPanelsCommand.h"
#include "devtools/DebugSavegameCommand.h"
#include "devtools/DebugTutorialCommand.h"
#include "devtools/DeveloperWidgets.h"
#include "devtools/LanternReporter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Plugins.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineAds.h"
#include "services/LanternEngineAdsConfiguration.h"

// The linker is asked for this symbol (see CMakeLists.txt), which brings in the
// registration below although nothing in the game refers to the developer tools.
extern "C" {
// C linkage keeps the name unmangled, so the linker can be asked for it as written.
int castra_devtools_anchor = 0;
}

namespace castra {

namespace {
// The initialiser is run for its side effect; the value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool registered =
    engine::Plugins::Register("devtools", [](engine::World& world) { DeveloperTools::SetUp(world); });
}  // namespace

// Each call makes new holders, so two lists never share one. SetUp hands the list to the panel as
// it stands, so a new holder has to be added here.
std::vector<std::shared_ptr<AbstractCommanderHolder>> DeveloperTools::GameHolders() {
  return {std::make_shared<DebugAdsCommand>(),      std::make_shared<DebugDailiesCommand>(),
          std::make_shared<DebugGameplayCommand>(),
          std::make_shared<DebugGeneralCommand>(),  std::make_shared<DebugLocalAB>(),
          std::make_shared<DebugMapCommand>(),      std::make_shared<DebugNotificationsCommand>(),
          std::make_shared<DebugOfferCommand>(),    std::make_shared<DebugPanelsCommand>(),
          std::make_shared<DebugSavegameCommand>(), std::make_shared<DebugTutorialCommand>()};
}

DeveloperTools* DeveloperTools::SetUp(engine::World& world) {
  // Returning here also keeps the developer scenes from being registered a second time.
  if (auto* existing = world.FindObjectOfType<DeveloperTools>(true)) return existing;
  DeveloperScenes::Register(world);
  auto* canvas = engine::ui::UIBuilder::CreateCanvas("DeveloperTools", kSortingOrder);
  engine::GameObject* root = canvas->gameObject();
  root->SetDontDestroyOnLoad(true);
  auto* tools = root->AddComponent<DeveloperTools>();
  // The panel after the console, so that it lies over it; it registers at once, and the
  // console lists its holders before its first frame.
  LanternReporter* console = LanternReporter::Create(root);
  DebugCommanderBehaviour* panel = DebugCommanderBehaviour::Create(root);
  panel->commandHolders = GameHolders();
  tools->console = console;
  tools->consoleToggle = console->debugEnableDisable;
  tools->panel = panel;
  tools->inspector = DebugLanternSignal::Create(root);
  // On a phone the panel opens from the console.
  if (engine::GameObject* container = console->container.get())
    DeveloperWidgets::Button("Commands", container, "Commands", {150, 50}, {970, -10})
        ->onClick.AddListener(tools, [tools] { tools->TogglePanel(); });
  return tools;
}

// A reference that gives null makes the toggle do nothing, here and in the two methods below.
void DeveloperTools::ToggleConsole() {
  if (DebugEnableDisable* t = consoleToggle.get()) t->Toggle();
}

void DeveloperTools::TogglePanel() {
  DebugCommanderBehaviour* p = panel.get();
  if (!p) return;
  // The state is read back from the window itself, so a window closed by other means is reopened
  // by the next press.
  if (engine::GameObject* w = p->window.get()) w->SetActive(!w->activeSelf());
}

void DeveloperTools::ToggleInspector() {
  if (DebugLanternSignal* i = inspector.get()) i->ToggleWindow();
}

void DeveloperTools::StartOlderAdLayer(LanternEngine* engine) {
  LanternEngineAdsConfiguration* config = engine->lanternEngineAdsConfiguration.get();
  if (config) {
    // The gap is filled in the configuration itself: a list with two providers keeps both, an
    // empty one gets one, and a second call adds nothing.
    for (auto* list : {&config->bannersProviders, &config->interstitialsProviders, &config->videoRewardsProviders})
      if (list->empty()) list->push_back({AdProvider::AdNetwork, "developer"});
  }
  LanternEngineAds* ads = engine->GetComponent<LanternEngineAds>();
  // An ad layer already on the engine's object is used again instead of adding a second one;
  // Initialize runs on it either way.
  if (!ads) ads = engine->gameObject()->AddComponent<LanternEngineAds>();
  ads->Initialize(engine, config, LanternReporter::debugConfiguration.debugAds);
  engine::Log::Info("DEVTOOLS - the older ad layer started: " + std::to_string(ads->adsListBanner.size()) + " banner, " +
                    std::to_string(ads->adsListInterstitial.size()) + " interstitial and " +
                    std::to_string(ads->adsListVideoReward.size()) + " video provider(s)");
}

void DeveloperTools::Update() {
  // The engine object comes with the start-up scenes, after this object.
  if (auto* engine = LanternInjector::the().InjectInstance<LanternEngine>();
      engine && engine != adsStartedFor_.get() && engine->lanternEngineAdsConfiguration.get()) {
    // Recorded before the start, so the same engine object is not started again on the next
    // Update. Until the configuration exists nothing is recorded, and the next Update tries again.
    adsStartedFor_ = engine;
    StartOlderAdLayer(engine);
  }
  if (engine::Input::GetKeyDown(kConsoleKey)) ToggleConsole();
  if (engine::Input::GetKeyDown(kPanelKey)) TogglePanel();
  if (engine::Input::GetKeyDown(kInspectorKey)) ToggleInspector();
}

}  // namespace castra
