// Every component class of the game is created by some scene the game really builds: the
// start-up and the home city, a home wave, the map, an invasion, a colony defence, the
// menus' windows, the store, the tavern window and the archery mini-game. A class that only
// tests create is logic the player never meets. The one table below lists the classes no
// scene creates, each for a reason that is checked: a row whose class is now created, or
// no longer exists, fails until it is removed.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBank.h"
#include "game/HeadlessBattle.h"
#include "game/HeadlessMinigame.h"
#include "game/MainController.h"
#include "interface/PrivacyUI.h"
#include "interface/UIInteractableDialog.h"
#include "interface/UILayersController.h"
#include "interface/UIManager.h"
#include "interface/Window.h"
#include "map/MapController.h"
#include "map/MapMode.h"
#include "map/OfferPackController.h"
#include "map/UIStoreIAPs.h"
#include "services/LanternEnginePrivacy.h"
#include "services/MediationController.h"
#include "services/SimulatedAdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/UIAdDialog.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "state/PlayerPrefsTypes.h"
#include "state/PrefsKeys.h"
#include "support/GameSources.h"
#include "support/TestWorld.h"
#include "tavern/TavernController.h"
#include "tavern/TavernWorldIcon.h"
#include "ui/UIController.h"

namespace castra {
namespace {

namespace fs = std::filesystem;

enum class Why {
  DeveloperBuild,    // created only by the developer tools (devtools/), in a developer build
  NothingCreatesIt,  // the game has the class but no scene of this build creates it
  ServiceFake,       // a platform service's scriptable fake (services/Fake*), for tests
};

// The component classes no real scene creates, and why.
const std::map<std::string, Why> kNotCreated = {
    {"UICanvasStore", Why::NothingCreatesIt},  // the older store canvas: nothing opens it
    {"FakeLocalNotifications", Why::ServiceFake},
    // The older ad layer: only the developer tools and a demo start it.
    {"LanternEngineAds", Why::DeveloperBuild},
    // The object pool and the data-asset setters serve the developer scenes only.
    {"LanternPool", Why::DeveloperBuild},
    {"PoolInstance", Why::DeveloperBuild},
    {"SetScriptableObjects", Why::DeveloperBuild},
    {"SetScriptableObjectsByKey", Why::DeveloperBuild},
    {"CheckActive", Why::DeveloperBuild},
    {"DebugCommanderBehaviour", Why::DeveloperBuild},
    {"DebugEnableDisable", Why::DeveloperBuild},
    {"DebugLanternSignal", Why::DeveloperBuild},
    {"DebugWindowSignal", Why::DeveloperBuild},
    {"DeveloperTools", Why::DeveloperBuild},
    {"ExampleAnimationLogo", Why::DeveloperBuild},
    {"ExampleScript", Why::DeveloperBuild},
    {"InjectorDependency1", Why::DeveloperBuild},
    {"LanternReporter", Why::DeveloperBuild},
    {"PoolInstanceBehaviour", Why::DeveloperBuild},
    {"RunTests", Why::DeveloperBuild},
    {"SignalsTest", Why::DeveloperBuild},
    {"SpawnerBehaviour", Why::DeveloperBuild},
};

// The class name without namespaces or template arguments.
std::string BareName(const std::string& qualified) {
  std::string s = qualified.substr(0, qualified.find('<'));
  if (size_t at = s.rfind("::"); at != std::string::npos) s = s.substr(at + 2);
  return s;
}

std::set<std::string>& Created() {
  static std::set<std::string> created;
  return created;
}

void Record(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  Created().insert(BareName(status == 0 && name ? name.get() : type.name()));
}

struct ClassDecl {
  std::vector<std::string> bases;
  std::string file;
  std::set<std::string> createdIn;  // the files that add it to an object
};

// Every class or struct the sources declare with a base list, by bare name.
std::map<std::string, ClassDecl> DeclaredClasses() {
  std::map<std::string, ClassDecl> out;
  const fs::path root = CASTRA_SOURCE_DIR;
  const std::regex decl(R"((?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;()]+)\{)");
  const std::regex base(R"((?:public|protected|private|virtual|\s)*([\w:]+))");
  const std::regex create(R"(AddComponent<(\w+)>)");
  std::map<std::string, std::set<std::string>> created;
  // app/ is castra's desktop window around the scenes (tests/app runs it), not a scene.
  for (const test::SourceFile& f : test::ReadSources(root, {"engine", "framework", "services", "state", "interface", "battle",
                                                          "ui", "progression", "map", "tavern", "game", "devtools"})) {
    const std::string s = f.Code();
    const std::string& file = f.path;
    for (std::sregex_iterator it(s.begin(), s.end(), create), end; it != end; ++it) created[(*it)[1]].insert(file);
    for (std::sregex_iterator it(s.begin(), s.end(), decl), end; it != end; ++it) {
      ClassDecl d{{}, file, {}};
      std::string list = (*it)[2];
      // Template arguments of a base hold commas of their own: drop them.
      std::string flat;
      int depth = 0;
      for (char ch : list) {
        if (ch == '<') ++depth;
        if (depth == 0) flat += ch;
        if (ch == '>') --depth;
      }
      std::stringstream parts(flat);
      for (std::string part; std::getline(parts, part, ',');) {
        std::smatch m;
        if (std::regex_search(part, m, base)) d.bases.push_back(BareName(m[1]));
      }
      out.emplace((*it)[1], d);
    }
  }
  for (auto& [name, d] : out) d.createdIn = created[name];
  return out;
}

// The game's classes that derive, at any depth, from the engine's component (the engine's
// own widgets and colliders are the engine's, whether the game uses each or not).
std::set<std::string> ComponentClasses(const std::map<std::string, ClassDecl>& classes) {
  std::set<std::string> components;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, d] : classes) {
      if (components.count(name)) continue;
      for (const std::string& b : d.bases)
        if (b == "Component" || components.count(b)) {
          components.insert(name);
          grew = true;
          break;
        }
    }
  }
  for (auto it = components.begin(); it != components.end();)
    it = classes.at(*it).file.rfind("engine/", 0) == 0 ? components.erase(it) : std::next(it);
  return components;
}

// A class counts as created when it or a class derived from it was: abstract bases are
// only ever created as their subclasses.
bool CreatedOrDerived(const std::string& name, const std::map<std::string, ClassDecl>& classes) {
  if (Created().count(name)) return true;
  for (const auto& [sub, d] : classes)
    for (const std::string& b : d.bases)
      if (b == name && sub != name && CreatedOrDerived(sub, classes)) return true;
  return false;
}

// Window and canvas paths written out in the game's code.
std::set<std::string> WindowPaths() {
  std::set<std::string> out;
  const fs::path root = CASTRA_SOURCE_DIR;
  const std::regex literal(R"re("((?:Windows|Canvas|Tavern)/[^"]+|UI/Canvas[^"]+|UI/WindowStore/[^"]+)")re");
  for (const test::SourceFile& f : test::ReadSources(root, {"interface", "battle", "ui", "progression", "map", "tavern", "game",
                                                          "state", "services"})) {
    const std::string s = f.Code();
    for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
      const std::string path = (*it)[1];
      if (path.back() != '/' && path.back() != '_') out.insert(path);
    }
  }
  return out;
}

class SceneComponentsTest : public test::TestWorld {
 protected:
  SceneComponentsTest() {
    HeadlessBattle::ResetProcessState();
    engine::componentRecorder = Record;
  }
  ~SceneComponentsTest() override {
    engine::componentRecorder = nullptr;
    // The purchases, receipts and records written here stay out of later tests' start-ups.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(test::TestDataFolder(), ec)) fs::remove_all(e.path(), ec);
    HeadlessBattle::ResetProcessState();
    MapController::mapMode = MapMode::Invasion;
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
  }

  // A veteran's store whose heroes are all bought, the two of the wall chosen.
  static void WriteVeteranWithHeroes() {
    HeadlessBattle::WriteVeteranStore();
    for (int i = 0; i < kHeroCount; ++i) engine::Prefs::SetInt(IndexedKey(keys::kHeroLevelPrefix, i), 3);
    engine::Prefs::SetInt(IndexedKey(keys::kHeroSelectedPrefix, 0), static_cast<int>(HeroeType::Gladiatrix));
    engine::Prefs::SetInt(IndexedKey(keys::kHeroSelectedPrefix, 1), static_cast<int>(HeroeType::Gladiator));
  }

  // Each menu the home display's buttons open, as they open it, then closed again.
  void PressEveryMenuButton() {
    UIController* ui = LanternInjector::the().InjectInstance<UIController>();
    UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(layers, nullptr);
    const std::function<void()> presses[] = {
        [ui] { ui->ButtonPressUpgradeGeneral(); },     [ui] { ui->ButtonPressUpgradeUnits(); },
        [ui] { ui->ButtonPressUpgradeHeroe(0); },      [ui] { ui->ButtonPressUpgradeBank(); },
        [ui] { ui->ButtonPressUpgradeBallistaAmmo(0); }, [ui] { ui->ButtonPressUpgradeCatapultAmmo(0); },
        [ui] { ui->ButtonPressInventory(); },          [ui] { ui->ButtonPressPause(); },
        [ui] { ui->ButtonPressStore(0); },             [ui] { ui->ButtonPressStore(1); },
        [ui] { ui->ButtonPressStore(2); },             [ui] { ui->ButtonPressStore(3); },
        [ui] { ui->ButtonPressStore(4); },
    };
    for (const auto& press : presses) {
      press();
      Run(5);
      // A gem pack and an offer pack bought, as a player would: the desktop asks to
      // confirm, the player buys.
      std::vector<std::function<void()>> buys;
      for (UIStoreIAPs* iaps : world.FindObjectsOfType<UIStoreIAPs>()) buys.push_back([iaps] { iaps->ButtonBuyIAP(0); });
      for (OfferPackController* pack : world.FindObjectsOfType<OfferPackController>())
        buys.push_back([pack] { pack->BuyFixedOffer(); });
      for (const auto& buy : buys) {
        buy();
        Run(2);
        for (UIInteractableDialog* dialog : world.FindObjectsOfType<UIInteractableDialog>()) dialog->ButtonAccept();
        Run(10);
      }
      layers->CloseAllLayers(true);
      Run(2);
    }
  }

  void Fight(HeadlessBattle::Options options) {
    HeadlessBattle battle(options);
    ASSERT_TRUE(battle.Start());
    while (battle.StepFrame()) {
    }
    RunSeconds(8);
  }

  // Opens each menu of the scene's window registry and each window or canvas the code
  // names, one at a time, for a few frames.
  void OpenEveryWindow() {
    if (UIManager* menus = LanternInjector::the().InjectInstance<UIManager>())
      for (int i = 0; i < kWindowCount; ++i) {
        if (engine::GameObject* w = menus->OpenWindow(static_cast<Window>(i))) {
          Run(3);
          engine::Destroy(w);
          Run(1);
        }
      }
    // The consent windows go by bare names: the start-up's and the pause window's.
    std::set<std::string> paths = WindowPaths();
    paths.insert({PrivacyUI::kStartupPath, PrivacyUI::kPostPath});
    for (int step = 0; step < 28; ++step) paths.insert("Canvas/Tutorial/CanvasTutorial_" + std::to_string(step));
    for (const std::string& path : paths) {
      // The loading screen loads the next scene itself: the invasion's road opens it.
      if (path == "Canvas/CanvasLoadingInvasion" || !engine::Resources::HasFactory(path)) continue;
      engine::GameObject* w = engine::Resources::Instantiate(path);
      Run(3);
      if (w) engine::Destroy(w);
      Run(1);
    }
  }
};

TEST_F(SceneComponentsTest, EveryComponentClassIsCreatedByASceneOfTheGameUnlessListed) {
  // The archery mini-game as castra --minigame starts it, without the boot: the first run
  // with its lesson, then a day whose wave brings siege engines.
  for (int weeks : {0, 2}) {
    TavernController::weekliesCompleted(weeks);
    HeadlessMinigame game({.seed = 1, .autoplay = true});
    ASSERT_TRUE(game.Start());
    game.Run();
  }
  HeadlessBattle::ResetProcessState();
  engine::Prefs::DeleteAll();
  // The start-up into the home city of a veteran with heroes, a home wave to its end, the
  // display's menus and every window.
  WriteVeteranWithHeroes();
  LanternEnginePrivacy::acceptOnStart = true;
  Fight({.wave = 35, .autoplay = true, .boot = true});
  LanternEnginePrivacy::acceptOnStart = false;
  PressEveryMenuButton();
  // A rewarded video, as castra's window shows it: in the simulated ads' dialog (a window
  // is open from the next ad the mediation loads on).
  ILanternEngine* facade = LanternInjector::the().InjectInstance<ILanternEngine>();
  ASSERT_NE(facade, nullptr);
  SimulatedAdsSdk* ads = nullptr;
  for (MediationController* m : world.FindObjectsOfType<MediationController>())
    if (auto* sim = dynamic_cast<SimulatedAdsSdk*>(m->sdk.get())) ads = sim;
  ASSERT_NE(ads, nullptr);
  ads->options.interactive = true;
  for (int shown = 0; shown < 2; ++shown) {
    RunSeconds(2);
    EXPECT_TRUE(facade->IsVideoRewardLoaded() && facade->ShowMediationVideoReward()) << shown;
  }
  // Watched to its end, then closed with its button.
  RunSeconds(6);
  for (UIAdDialog* dialog : world.FindObjectsOfType<UIAdDialog>()) dialog->PressButton();
  RunSeconds(1);
  ads->options.interactive = false;
  OpenEveryWindow();
  // The map and its windows.
  ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
  Run(5);
  OpenEveryWindow();
  // An invasion and a colony defence, each by the map's road.
  HeadlessBattle::ResetProcessState();
  WriteVeteranWithHeroes();
  Fight({.wave = 0, .autoplay = true, .city = 1});
  HeadlessBattle::ResetProcessState();
  WriteVeteranWithHeroes();
  Fight({.wave = 0, .autoplay = true, .city = 2, .defendColony = true});
  // The bank's offline income, as castra --bank checks it.
  HeadlessBattle::ResetProcessState();
  HeadlessBank::Run(1.0e9, true);
  engine::componentRecorder = nullptr;

  const auto classes = DeclaredClasses();
  const std::set<std::string> components = ComponentClasses(classes);
  ASSERT_GT(components.size(), 100u) << "the scan of the sources found too few component classes";
  for (const std::string& name : components) {
    const bool created = CreatedOrDerived(name, classes);
    const auto row = kNotCreated.find(name);
    if (row == kNotCreated.end()) {
      EXPECT_TRUE(created) << name << " (" << classes.at(name).file
                           << ") is created by no scene of the game: place it where it belongs";
      continue;
    }
    const ClassDecl& d = classes.at(name);
    switch (row->second) {
      case Why::DeveloperBuild: {
        // A developer build may create its tools in any scene; the row holds while only
        // the tools (or a class they alone create) add it to an object.
        bool onlyTools = d.file.rfind("devtools/", 0) == 0;
        if (!onlyTools) {
          onlyTools = !d.createdIn.empty();
          for (const std::string& f : d.createdIn) {
            bool byListed = f.rfind("devtools/", 0) == 0 || f == d.file;
            for (const auto& [other, why] : kNotCreated)
              if (why == Why::DeveloperBuild && classes.count(other) &&
                  fs::path(classes.at(other).file).stem() == fs::path(f).stem())
                byListed = true;
            onlyTools = onlyTools && byListed;
          }
        }
        EXPECT_TRUE(onlyTools) << name << " is created outside the developer tools: " << ::testing::PrintToString(d.createdIn);
        break;
      }
      case Why::ServiceFake:
        EXPECT_EQ(d.file.rfind("services/Fake", 0), 0u) << name << " is no service fake";
        EXPECT_TRUE(d.createdIn.empty()) << name << " is created by the game now: remove its row";
        break;
      case Why::NothingCreatesIt:
        EXPECT_FALSE(created) << name << " is created now: remove its row";
        EXPECT_TRUE(d.createdIn.empty()) << name << " is created in " << ::testing::PrintToString(d.createdIn);
        break;
    }
  }
  for (const auto& [name, why] : kNotCreated)
    EXPECT_TRUE(components.count(name)) << name << " is listed but is no component class of the code";
}

}  // namespace
}  // namespace castra
