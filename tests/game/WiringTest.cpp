// The game as castra builds it: whatever the game's code fetches from the registry or
// instantiates by path must exist in that scene, not only in some test's fixture.
// The two tables below are the only exceptions; each later piece of the game empties
// its rows, and a row whose window now exists fails until it is removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "battle/GateController.h"
#include "battle/Touch_Battle.h"
#include "battle/UIWaveController.h"
#include "battle/TavernSite.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "battle/WaveRoman.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "services/ILanternEngineLocalNotifications.h"
#include "services/LanternAttribution.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineAnalitics.h"
#include "services/LanternEngineGameServices.h"
#include "services/LanternEnginePrivacy.h"
#include "state/GlobalController.h"
#include "state/TranslationsController.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "game/StandIns.h"
#include "interface/GlobalSFX.h"
#include "interface/MusicController.h"
#include "interface/ScenariosSfx.h"
#include "interface/SfxUIController.h"
#include "interface/UIMenuHost.h"
#include "interface/TimeController.h"
#include "interface/UIGemCounter.h"
#include "interface/UILayersController.h"
#include "interface/Window.h"
#include "interface/UIManager.h"
#include "map/CardsController.h"
#include "map/MapController.h"
#include "map/Touch_Map.h"
#include "map/UIMapController.h"
#include "map/VictoriesUI.h"
#include "progression/UIWindowUpgradeColony.h"
#include "ui/UIWindowAttack.h"
#include "map/AchievementsController.h"
#include "map/OfferController.h"
#include "map/LanternEngineIAP.h"
#include "services/IPurchases.h"
#include "services/LanternEngineIAPService.h"
#include "map/OfferPacksManager.h"
#include "progression/BankController.h"
#include "progression/UIIncomeColonies.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "services/ILanternEngineSocial.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"
#include "tavern/TavernController.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {
namespace {

namespace fs = std::filesystem;

template <class T>
bool Has() {
  return LanternInjector::the().InjectInstance<T>() != nullptr;
}

// Every type the game fetches from the registry, and whether "MainScene" has it.
const std::map<std::string, bool (*)()> kRegisteredInMainScene = {
    {"MainController", Has<MainController>},
    {"UpgradesController", Has<UpgradesController>},
    {"WaveController", Has<WaveController>},
    {"GateController", Has<GateController>},
    {"BankController", Has<BankController>},
    {"UIIncomeColonies", Has<UIIncomeColonies>},
    {"CardsController", Has<CardsController>},
    {"OfferPacksManager", Has<OfferPacksManager>},
    {"RatePromptListener", Has<RatePromptListener>},
    {"LanternEngineIAP", Has<LanternEngineIAP>},
    {"LanternEngineIAPService", Has<LanternEngineIAPService>},
    {"LanternEngineIAPConfiguration", Has<LanternEngineIAPConfiguration>},
    {"IPurchases", Has<IPurchases>},
    {"OfferController", Has<OfferController>},
    {"AchievementsController", Has<AchievementsController>},
    {"AchievementsCheck", Has<AchievementsCheck>},
    {"TavernController", Has<TavernController>},
    {"TavernSite", Has<TavernSite>},
    {"TutorialController", Has<TutorialController>},
    {"UILayersController", Has<UILayersController>},
    {"UIManager", Has<UIManager>},
    {"TimeController", Has<TimeController>},
    {"MusicController", Has<MusicController>},
    {"SfxUIController", Has<SfxUIController>},
    {"ScenariosSfx", Has<ScenariosSfx>},
    {"LanternEngine", Has<LanternEngine>},
    {"LanternTimeManager", Has<LanternTimeManager>},
    {"ILanternEngineTimeRetriever", Has<ILanternEngineTimeRetriever>},
    {"ILanternEngineLocalNotifications", Has<ILanternEngineLocalNotifications>},
    {"LanternEngineGameServices", Has<LanternEngineGameServices>},
    {"LanternEnginePrivacy", Has<LanternEnginePrivacy>},
    {"LanternAttribution", Has<LanternAttribution>},
    {"TranslationsController", Has<TranslationsController>},
    {"GlobalController", Has<GlobalController>},
    {"ILanternEngine", Has<ILanternEngine>},
    {"ILanternEngineSocial", Has<ILanternEngineSocial>},
    {"IAnalytics", Has<IAnalytics>},
    {"IGameAnalytics", Has<IGameAnalytics>},
    {"UIController", Has<UIController>},
    {"UIMenuHost", Has<UIMenuHost>},
    {"UIGemCounter", Has<UIGemCounter>},
    {"UIWaveController", Has<UIWaveController>},
    {"Touch_Battle", Has<Touch_Battle>},
};

// What the world map's scene registers.
const std::map<std::string, bool (*)()> kRegisteredInMapScene = {
    {"MapController", Has<MapController>},
    {"UIMapController", Has<UIMapController>},
    {"TutorialMenuButtons", Has<TutorialMenuButtons>},
    {"Touch_Map", Has<Touch_Map>},
    {"UIManager", Has<UIManager>},
    {"UILayersController", Has<UILayersController>},
    {"TimeController", Has<TimeController>},
    {"VictoriesUI", Has<VictoriesUI>},
    {"UIWindowAttack", Has<UIWindowAttack>},
    {"UIWindowUpgradeColony", Has<UIWindowUpgradeColony>},
    {"UIGemCounter", Has<UIGemCounter>},
    {"UIMenuHost", Has<UIMenuHost>},
    {"CardsController", Has<CardsController>},
    {"OfferPacksManager", Has<OfferPacksManager>},
    {"RatePromptListener", Has<RatePromptListener>},
    {"LanternEngineIAP", Has<LanternEngineIAP>},
    {"AchievementsController", Has<AchievementsController>},
    {"AchievementsCheck", Has<AchievementsCheck>},
    {"ILanternEngine", Has<ILanternEngine>},
};

// Fetched by the game but not part of the home scene: why not.
const std::map<std::string, std::string> kNotInMainScene = {
    {"WaveRoman", "the invasion army, created by the army window's start before an invasion loads the scene"},
    {"UIWindowPause", "the pause window, registered while it is open"},
    {"GlobalSFX", "positioned sounds of the archery mini-game's own scene"},
    {"TavernWorldIcon", "on the tavern building, made once the tavern is unlocked"},
    {"TavernUIController", "the tavern window, registered while it is open"},
    {"ChallengeGameManager", "the archery mini-game's referee, in its own scene"},
    {"ChallengeUIController", "the archery mini-game's display, in its own scene"},
    {"ChallengeConfigurableSpawner", "the archery mini-game's spawner, in its own scene"},
    {"UIGeneralTechnology", "a menu window, registered while it exists (the display opens it)"},
    {"UIUnitsUpgrade", "a menu window, registered while it exists (the display opens it)"},
    {"UIHeroesMenu", "a menu window, registered while it exists (the display opens it)"},
    {"HeroPreviewManager", "the heroes window's stage, created with that window"},
    {"UIBankMenu", "a menu window, registered while it exists (the display opens it)"},
    {"UIBallistaMenu", "the tower window, registered while it exists (the display opens it)"},
    {"UICatapultMenu", "a menu window, registered while it exists (the display opens it)"},
    {"UIStoreMenu", "the store window, registered while it is open"},
    {"UIInventoryMenu", "the card inventory, registered while it is open"},
    {"CardPanelsUI", "the card slot bar, created by the display on the set-up screens of an invasion or a colony defence"},
    {"EngineStandIn", "stands in for the boot singleton only where the game starts without the boot"},
    {"LanternEngineAds", "the older ad layer, registered only by a build that starts it (the game never does)"},
};

// Windows the game opens by path whose windows are not built yet.
const std::set<std::string> kWindowsNotBuilt = {
    "UI/Load_Screen",                       // map
};

// The game's own sources, comments left out.
std::map<std::string, std::string> GameSources() {
  std::map<std::string, std::string> out;
  const fs::path root = CASTRA_SOURCE_DIR;
  for (const char* folder : {"framework", "services", "state", "interface", "battle", "ui", "progression", "map",
                             "tavern", "game", "app"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::ostringstream text;
      for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 2, "//") == 0) continue;
        if (size_t c = line.find("  //"); c != std::string::npos) line.erase(c);
        text << line << '\n';
      }
      out[fs::relative(e.path(), root).string()] = text.str();
    }
  }
  return out;
}

class WiringTest : public test::TestWorld {
 protected:
  WiringTest() { HeadlessBattle::ResetProcessState(); }
  ~WiringTest() override {
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
  }

  // The game as castra starts it: the logo, the splash and the services' start-up, then
  // the first frames of "MainScene".
  void StartGame() {
    LanternEnginePrivacy::acceptOnStart = true;
    SetUpGame(world, GameStart::Boot);
    ASSERT_TRUE(world.scenes().LoadScene("LogoScene"));
    ASSERT_TRUE(world.RunUntil([&] { return Has<MainController>(); }, 30 * 60));
    Run(3);
    LanternEnginePrivacy::acceptOnStart = false;
  }
};

TEST_F(WiringTest, EveryTypeTheGameFetchesIsRegisteredAfterStartUp) {
  // The tables must know every type the code asks the registry for.
  const std::regex fetch(R"((?:InjectInstance|TryInjectInstance|TryOrDelegateInjection|HasInstance)<(\w+)>)");
  std::map<std::string, std::string> fetched;  // type, first file
  for (const auto& [file, text] : GameSources())
    for (std::sregex_iterator it(text.begin(), text.end(), fetch), end; it != end; ++it)
      if ((*it)[1] != "T") fetched.emplace((*it)[1], file);
  for (const auto& [type, file] : fetched)
    EXPECT_TRUE(kRegisteredInMainScene.count(type) || kRegisteredInMapScene.count(type) || kNotInMainScene.count(type))
        << type << " is fetched from the registry in " << file << ": add it to a table of this test";

  StartGame();
  for (const auto& [type, present] : kRegisteredInMainScene)
    EXPECT_TRUE(present()) << type << " is not registered in the running \"MainScene\"";

  // The map button's road: the home scene goes, the map comes.
  ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
  Run(3);
  for (const auto& [type, present] : kRegisteredInMapScene)
    EXPECT_TRUE(present()) << type << " is not registered in the running \"MapScene\"";
  EXPECT_FALSE(Has<MainController>());
}

TEST_F(WiringTest, TheBootedGameReportsThroughTheRecordingAnalytics) {
  StartGame();
  auto* analytics = dynamic_cast<LanternEngineAnalitics*>(LanternInjector::the().InjectInstance<IAnalytics>());
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->customBackendStatus, ComponentStatus::INITIALIZED);
  EXPECT_EQ(analytics->status(), ComponentStatus::INITIALIZED);
  const std::string record = engine::Files::Read(test::TestDataFolder() + "/" + LanternEngineAnalitics::kCustomSinkFile)
                                 .value_or("");
  EXPECT_NE(record.find(R"({"event":"gameStarted","params":{"timeRetrieverStatus")"), std::string::npos);
  EXPECT_NE(record.find(R"({"event":"gameStarted","params":{"playerSoft")"), std::string::npos);
}

TEST_F(WiringTest, EveryWindowTheGameOpensHasAFactoryUnlessListedAsNotBuilt) {
  StartGame();
  // Window paths written out in the code, and the menus of the window registry.
  const std::regex literal(R"re("((?:Windows|Canvas|Tavern)/[^"]+|UI/Canvas[^"]+)")re");
  std::map<std::string, std::string> paths;  // path, first file
  for (const auto& [file, text] : GameSources())
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      const std::string path = (*it)[1];
      if (path.back() != '/' && path.back() != '_') paths.emplace(path, file);
    }
  for (int i = 0; i < kWindowCount; ++i)
    paths.emplace("UI/" + std::string(WindowName(static_cast<Window>(i))), "interface/Window.h");

  for (const auto& [path, file] : paths) {
    const bool exists = engine::Resources::HasFactory(path) || engine::Resources::Exists(path);
    if (kWindowsNotBuilt.count(path))
      EXPECT_FALSE(exists) << path << " is built now: remove it from the not-built table";
    else
      EXPECT_TRUE(exists) << path << " (opened in " << file << ") has no factory in the running game";
  }
  for (const std::string& path : kWindowsNotBuilt)
    EXPECT_TRUE(paths.count(path)) << path << " is listed as not built but nothing opens it";
  // The consent windows go by bare names: the start-up's and the pause window's.
  for (const char* path : {"CanvasPrivacy", "CanvasPrivacyPost"})
    EXPECT_TRUE(engine::Resources::HasFactory(path)) << path;
}

TEST_F(WiringTest, PlayedWavesOpenOnlyWhatExistsAndTheHeroUnlockShows) {
  // A veteran at wave 35 meets the hero unlock after the win, and again after the next.
  HeadlessBattle::WriteVeteranStore();
  HeadlessBattle battle({.wave = 35, .autoplay = true});
  ASSERT_TRUE(battle.Start());
  while (battle.StepFrame()) {
  }
  ASSERT_EQ(battle.report().outcome, "victory");
  ASSERT_TRUE(battle.NextWave());
  while (battle.StepFrame()) {
  }
  ASSERT_EQ(battle.report().outcome, "victory");
  RunSeconds(5);

  for (const auto& [type, line] : log.lines) {
    // Whatever could not be instantiated must be a window known not to be built yet.
    const std::string missing = "no resource at path \"";
    if (size_t at = line.find(missing); at != std::string::npos) {
      const std::string path = line.substr(at + missing.size(), line.find('"', at + missing.size()) - at - missing.size());
      EXPECT_TRUE(kWindowsNotBuilt.count(path)) << line;
    }
  }
  // The hero unlock was shown (and recorded) while the hero stays locked.
  EXPECT_EQ(PlayerPrefsController::heroeLvl[2], 0);
  EXPECT_EQ(engine::Prefs::GetInt("tutorial_hero_2"), 1);
  EXPECT_NE(world.Find("CanvasNewCharacter"), nullptr);
}

}  // namespace
}  // namespace castra
