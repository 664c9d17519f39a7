/*
 * Holds the commands that act on the whole game rather than on one part of the player's progress:
 * removing the panel, reloading the scene, wiping the store, opening links and choosing the time
 * retriever. Two more put the game under load in bounded loops, one by repeating a wall upgrade
 * with its side effects, the other by creating objects.
 */
#include "devtools/DebugGeneralCommand.h"

#include <limits>

#include "battle/UpgradesController.h"
#include "devtools/DebugCommanderBehaviour.h"
#include "engine/Device.h"
#include "engine/Links.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "state/BalancePrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
template <class T>
T* Find() {
  return LanternInjector::the().InjectInstance<T>();
}
}  // namespace

DebugGeneralCommand::DebugGeneralCommand() {
  tabName = "General";
  Command("CMD_DestroyDebugCommander", [this] { CMD_DestroyDebugCommander(); });
  Command("CMD_ResetScene", [this] { CMD_ResetScene(); });
  Command("CMD_ResetCloud", [this] { CMD_ResetCloud(); });
  Command("CMD_ResetTimer", [this] { CMD_ResetTimer(); });
  Command<int>("CMD_ForceGC", [this](int v) { CMD_ForceGC(v); });
  Command<std::string>("CMD_ForceOpenURL", [this](const std::string& v) { CMD_ForceOpenURL(v); });
  Command("CMD_FORCERATEURL", [this] { CMD_FORCERATEURL(); });
  Command("CMD_ForceLegacyTimeRetriever", [this] { CMD_ForceLegacyTimeRetriever(); });
  Command("CMD_ResetTimeRetrieverToDefault", [this] { CMD_ResetTimeRetrieverToDefault(); });
  Command("CMD_ForceCrashGameObjects", [this] { CMD_ForceCrashGameObjects(); });
}

void DebugGeneralCommand::CMD_DestroyDebugCommander() {
  if (auto* panel = Find<DebugCommanderBehaviour>()) engine::Destroy(panel->gameObject());
}

void DebugGeneralCommand::CMD_ResetScene() {
  engine::SceneManager& scenes = engine::World::Current().scenes();
  // Loads the active scene again by name, so it works in whichever scene the panel is open.
  scenes.LoadScene(scenes.activeSceneName());
}

void DebugGeneralCommand::CMD_ResetCloud() {
  // The local wipe comes first and stands even when there is no engine for the cloud save. Values
  // already held in memory are not reset here.
  engine::Prefs::DeleteAll();
  auto* engine = Find<ILanternEngine>();
  if (!engine) {
    Error("DEVTOOLS - CMD_ResetCloud: the store is empty, but there is no engine to save to the cloud with");
    return;
  }
  engine->CloudSaveGame({});
}

void DebugGeneralCommand::CMD_ResetTimer() { timer->Restart(); }

// Each pass imitates a full wall upgrade. The controllers are fetched again every time, so the
// loop stops at the first pass that lacks one; passes already done are kept. Zero or less does
// nothing.
void DebugGeneralCommand::CMD_ForceGC(int ammount) {
  engine::World& world = engine::World::Current();
  for (int i = 0; i < ammount; ++i) {
    auto* display = Find<UIController>();
    auto* field = Find<UpgradesController>();
    auto* tutorial = Find<TutorialController>();
    auto* analytics = Find<IGameAnalytics>();
    if (!display || !field || !tutorial || !analytics) {
      Error("DEVTOOLS - CMD_ForceGC runs in the main scene only (display, battlefield, tutorial and analytics); "
            "stopped after " + std::to_string(i));
      return;
    }
    const auto& prices = BalancePrefsController::price_Walls;
    // Charges the price of the current level, so it must run before the level changes below. A
    // level outside the price table costs nothing.
    if (P::WallLvl >= 0 && P::WallLvl < static_cast<int>(prices.size()))
      P::playerMoneyDirect(P::playerMoney() - static_cast<float>(prices[static_cast<size_t>(P::WallLvl)]));
    // The level is drawn at random instead of raised by one, so it can fall as well as rise
    // between passes.
    P::WallLvl = world.random().Range(0, 174);
    field->SetInitialStructure(false);
    display->UpdateUIUpgrade();
    LanternEventHandler::onUpgradeWall.Dispatch();
    P::SaveBoughtBuilding();
    display->UpdateExclamationUnits();
    // Moves the tutorial on as the upgrade may have met its goal. At step 5, wall level 4 with
    // archers level 1 leads to step 6, while archers level 0 only renews the glow. The numbers in
    // the analytics names differ from the step indexes and must not be aligned with them.
    const int step = tutorial->GetActualIndex();
    if (step == 15 && P::WallLvl >= 3) {
      analytics->SendUniqueAnalitic("TutorialStep_19");
      tutorial->ActivateStep(16);
    } else if (step == 5 && P::WallLvl >= 1 && P::ArchersLvl >= 1) {
      analytics->SendUniqueAnalitic("TutorialStep_7");
      tutorial->ActivateStep(6);
    } else if (step == 5) {
      tutorial->ClearGlow();
      tutorial->SetGlow(2);
    }
  }
}

void DebugGeneralCommand::CMD_ForceOpenURL(const std::string& url) { engine::Links::Open(url); }
void DebugGeneralCommand::CMD_FORCERATEURL() { engine::Links::Open(kRateUrl + engine::Device::Info().applicationId); }
void DebugGeneralCommand::CMD_ForceLegacyTimeRetriever() { P::ForcedLegacyTimeRetriever(true); }
void DebugGeneralCommand::CMD_ResetTimeRetrieverToDefault() { P::ForcedLegacyTimeRetriever(false); }

void DebugGeneralCommand::CMD_ForceCrashGameObjects() {
  engine::World& world = engine::World::Current();
  // The fixed limit ends the loop; the objects are left in the world.
  for (int i = 0; i < kMaxCrashObjects; ++i) world.CreateObject("CrashObject" + std::to_string(i));
  Info("CMD_ForceCrashGameObjects: stopped at " + std::to_string(kMaxCrashObjects) + " objects");
}

}  // namespace castra
