// The game as castra builds it: whatever the game's code fetches from the registry or
// instantiates by path must exist in that scene, not only in some test's fixture.
// The tables below are the only exceptions, each with its reason; a row whose window now
// exists fails until it is removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattlefieldRules.h"
#include "battle/DestroyByTime.h"
#include "battle/FakeFadeBehaviour.h"
#include "battle/FlagRotation.h"
#include "battle/GateController.h"
#include "battle/RandomImageSelector.h"
#include "battle/RotateBehaviour.h"
#include "battle/SetRandomAnimatorController.h"
#include "battle/Water.h"
#include "battle/Touch_Battle.h"
#include "battle/UIWaveController.h"
#include "battle/TavernSite.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "battle/WaveRoman.h"
#include "engine/Device.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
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
#include "game/HeadlessMinigame.h"
#include "game/MainController.h"
#include "game/StandIns.h"
#include "interface/AdaptRectTransforms.h"
#include "interface/ArrowAnimation.h"
#include "interface/ColorTiltSimpleAnimation.h"
#include "interface/GlobalSFX.h"
#include "interface/PreloadSoundpools.h"
#include "interface/ScenarioAnimationSfx.h"
#include "interface/SizeSimpleAnimation.h"
#include "interface/TweenRotateLoop.h"
#include "interface/TweenUITransforms.h"
#include "interface/UIAdapter.h"
#include "interface/UIButtonScaleEffect.h"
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
#include "progression/UIBallistaMenu.h"
#include "progression/UIWindowUpgradeColony.h"
#include "map/UIWindowAttack.h"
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
#include "state/SliderSetPrefsFloat.h"
#include "state/TranslationTextUI.h"
#include "support/GameSources.h"
#include "support/TestWorld.h"
#include "tavern/ChallengeConfigurableSpawner.h"
#include "tavern/ChallengeDestroyOnUnitDeath.h"
#include "tavern/ChallengeEnemyData.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/ChallengeUIController.h"
#include "tavern/ChallengeWaveConfig.h"
#include "tavern/DailyMissionScene.h"
#include "tavern/TavernController.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {
namespace {

namespace fs = std::filesystem;

// Each instantiation has the plain signature bool(), so the tables below can keep one check per
// type as a function pointer. The registry is asked when the check is called, not when the table
// is built, which lets the same table be run again after every scene change.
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

// What the archery mini-game's scene registers.
const std::map<std::string, bool (*)()> kRegisteredInMinigame = {
    {"ChallengeGameManager", Has<ChallengeGameManager>},
    {"ChallengeUIController", Has<ChallengeUIController>},
    {"GlobalSFX", Has<GlobalSFX>},
    {"TimeController", Has<TimeController>},
    {"UILayersController", Has<UILayersController>},
    {"SfxUIController", Has<SfxUIController>},
    {"MusicController", Has<MusicController>},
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

// The game's own sources, comments left out, by file.
std::map<std::string, std::string> GameSources() {
  // Maps each source path to its text. The map is ordered, so the tests that scan it with emplace
  // record the alphabetically first file that mentions a name, and the failure messages stay the
  // same from run to run.
  std::map<std::string, std::string> out;
  // Only the folders named here are scanned. Code in a new folder goes unnoticed by the scans for
  // fetched types, window paths and joined prefixes until that folder is added. The keys are
  // relative paths such as "tavern/...", and the tutorial scan below relies on that.
  for (const test::SourceFile& f : test::ReadSources(CASTRA_SOURCE_DIR, {"framework", "services", "state", "interface",
                                                                         "battle", "ui", "progression", "map", "tavern",
                                                                         "game", "app"}))
    out[f.path] = f.Code();
  return out;
}

// gtest builds a new fixture for each test, but static state lives as long as the process. The
// fixture therefore clears that state on both sides of a test, so that neither an earlier test nor
// this one can influence the registry checks of another.
class WiringTest : public test::TestWorld {
 protected:
  // The TestWorld base is already built when this reset runs.
  WiringTest() { HeadlessBattle::ResetProcessState(); }
  ~WiringTest() override {
    // A derived destructor's body runs before the base's, so the reset still happens while the
    // test world exists.
    HeadlessBattle::ResetProcessState();
    // The callback list belongs to the class and not to a scene object. Callbacks added during one
    // test would otherwise still be called during the next, when what they refer to may be gone.
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
  }

  // The game as castra starts it: the logo, the splash and the services' start-up, then
  // the first frames of "MainScene".
  void StartGame() {
    // The flag is static, so it has to be set before the boot runs and is put back at the end,
    // where it can't carry over into code that expects the default. StartGame returns void because
    // the ASSERT macros need that.
    LanternEnginePrivacy::acceptOnStart = true;
    SetUpGame(world, GameStart::Boot);
    ASSERT_TRUE(world.scenes().LoadScene("LogoScene"));
    // MainController appearing in the registry is the sign that the boot has reached the home
    // scene. The bound of 1800 turns a boot that gets stuck into a failed assertion instead of an
    // endless loop.
    ASSERT_TRUE(world.RunUntil([&] { return Has<MainController>(); }, 30 * 60));
    Run(3);
    LanternEnginePrivacy::acceptOnStart = false;
  }
};

// Works in two halves. The scan of the sources shows that the tables are complete, and the scene
// loads show that they are true. A type may stand in several tables, as UIManager does, and the
// scan is content with one of them; the mini-game's table is run against its scene in the next
// test.
TEST_F(WiringTest, EveryTypeTheGameFetchesIsRegisteredAfterStartUp) {
  // The tables must know every type the code asks the registry for.
  const std::regex fetch(R"((?:InjectInstance|TryInjectInstance|TryOrDelegateInjection|HasInstance)<(\w+)>)");
  // The pattern captures a bare type name between the angle brackets, so InjectInstance<UIManager>
  // yields "UIManager". The name "T" is dropped, since it comes from generic code that passes its
  // own template parameter on and names no real type.
  std::map<std::string, std::string> fetched;  // type, first file
  for (const auto& [file, text] : GameSources())
    for (std::sregex_iterator it(text.begin(), text.end(), fetch), end; it != end; ++it)
      if ((*it)[1] != "T") fetched.emplace((*it)[1], file);
  // EXPECT rather than ASSERT, so that one run lists every type that is absent from the tables.
  // This half needs no running game and is done before the start-up.
  for (const auto& [type, file] : fetched)
    EXPECT_TRUE(kRegisteredInMainScene.count(type) || kRegisteredInMapScene.count(type) ||
                kRegisteredInMinigame.count(type) || kNotInMainScene.count(type))
        << type << " is fetched from the registry in " << file << ": add it to a table of this test";

  StartGame();
  for (const auto& [type, present] : kRegisteredInMainScene)
    EXPECT_TRUE(present()) << type << " is not registered in the running \"MainScene\"";

  // The map button's road: the home scene goes, the map comes.
  ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
  // The frames run before the table is read, so anything the new scene registers during its first
  // three frames counts as present.
  Run(3);
  for (const auto& [type, present] : kRegisteredInMapScene)
    EXPECT_TRUE(present()) << type << " is not registered in the running \"MapScene\"";
  // Leaving a scene must also take its entries out of the registry. If MainController lingered
  // here, its check after the return home could pass on the old entry and prove nothing about the
  // new scene.
  EXPECT_FALSE(Has<MainController>());

  // And back home by the map's home button: the main scene comes up whole again.
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  // This time the main scene comes up without the logo and the splash before it. Whatever was
  // registered only during the boot must therefore have survived two scene changes or be
  // registered anew.
  Run(3);
  for (const auto& [type, present] : kRegisteredInMainScene)
    EXPECT_TRUE(present()) << type << " is not registered in \"MainScene\" loaded after the map";
}

TEST_F(WiringTest, AnInvasionAndTheMinigameRegisterWhatTheirPartsFetch) {
  // An invasion by the map's road: its scene is the home scene with the army of the window.
  LanternEnginePrivacy::acceptOnStart = true;
  // With boot set, the invasion goes through the start-up as StartGame does, which is why the
  // privacy flag is raised around it in the same way.
  HeadlessBattle invasion({.wave = 0, .autoplay = true, .city = 1, .boot = true});
  ASSERT_TRUE(invasion.Start());
  LanternEnginePrivacy::acceptOnStart = false;
  Run(3);
  for (const auto& [type, present] : kRegisteredInMainScene)
    EXPECT_TRUE(present()) << type << " is not registered in an invasion";
  // WaveRoman stands in the exceptions table because the home scene lacks it. An invasion is the
  // case in which it must be there, on top of everything the home table lists.
  EXPECT_TRUE(Has<WaveRoman>());

  // The invasion object is still in scope while the mini-game runs. Locals are destroyed in
  // reverse order, so the mini-game is torn down first. The fixed seed is there to make the run
  // repeatable.
  HeadlessMinigame game({.seed = 1});
  ASSERT_TRUE(game.Start());
  game.StepFrame();
  for (const auto& [type, present] : kRegisteredInMinigame)
    EXPECT_TRUE(present()) << type << " is not registered in \"" << DailyMissionScene::kName << "\"";
}

// The table of the main scene only shows that some IAnalytics is registered. This test goes
// further: it checks which implementation that is and that events sent during the boot have
// reached its file.
TEST_F(WiringTest, TheBootedGameReportsThroughTheRecordingAnalytics) {
  StartGame();
  // The cast gives null if another implementation of IAnalytics is registered, and the assertion
  // below then stops the test before the pointer is used.
  auto* analytics = dynamic_cast<LanternEngineAnalitics*>(LanternInjector::the().InjectInstance<IAnalytics>());
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->customBackendStatus, ComponentStatus::INITIALIZED);
  EXPECT_EQ(analytics->status(), ComponentStatus::INITIALIZED);
  // A file that can't be read counts as empty text, so both searches below fail as ordinary
  // expectations.
  const std::string record = engine::Files::Read(test::TestDataFolder() + "/" + LanternEngineAnalitics::kCustomSinkFile)
                                 .value_or("");
  // Two separate gameStarted events are expected, told apart by their first parameter. The
  // searched text ends at that parameter's name, so the values may vary between runs, but the
  // order of the parameters matters: moving another one to the front breaks the match.
  EXPECT_NE(record.find(R"({"event":"gameStarted","params":{"timeRetrieverStatus")"), std::string::npos);
  EXPECT_NE(record.find(R"({"event":"gameStarted","params":{"playerSoft")"), std::string::npos);
}

// Collects window paths from two sources, string literals in the code and the Window enum, and
// then asks the running game for each of them. The not-built table is held to both sides: its
// paths must not exist, and something must still open them.
TEST_F(WiringTest, EveryWindowTheGameOpensHasAFactoryUnlessListedAsNotBuilt) {
  StartGame();
  // Window paths written out in the code, and the menus of the window registry.
  const std::regex literal(R"re("((?:Windows|Canvas|Tavern)/[^"]+|UI/Canvas[^"]+|UI/WindowStore/[^"]+)")re");
  std::map<std::string, std::string> paths;  // path, first file
  for (const auto& [file, text] : GameSources())
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      // A literal ending in "/" or "_" is only the front part of a path, completed at run time.
      // "Canvas/Tutorial/CanvasTutorial_" is one such, and EveryPathTheCodeJoinsResolves deals
      // with those. Calling back() is valid because the pattern demands at least one character.
      const std::string path = (*it)[1];
      if (path.back() != '/' && path.back() != '_') paths.emplace(path, file);
    }
  // The windows of the enum are opened by value, so their full paths need not occur as literals.
  // None of the pattern's alternatives matches "UI/Load_Screen", for example, so only this loop
  // can supply it. emplace leaves a path alone that the scan has already found, along with its
  // file.
  for (int i = 0; i < kWindowCount; ++i)
    paths.emplace("UI/" + std::string(WindowName(static_cast<Window>(i))), "interface/Window.h");

  for (const auto& [path, file] : paths) {
    // A path may be served by a factory in code or by a stored resource; either one is enough.
    const bool exists = engine::Resources::HasFactory(path) || engine::Resources::Exists(path);
    if (kWindowsNotBuilt.count(path))
      EXPECT_FALSE(exists) << path << " is built now: remove it from the not-built table";
    else
      EXPECT_TRUE(exists) << path << " (opened in " << file << ") has no factory in the running game";
  }
  // Keeps the table from outliving its use: a row is a failure once neither a literal nor the enum
  // yields its path.
  for (const std::string& path : kWindowsNotBuilt)
    EXPECT_TRUE(paths.count(path)) << path << " is listed as not built but nothing opens it";
  // The consent windows go by bare names: the start-up's and the pause window's.
  for (const char* path : {"CanvasPrivacy", "CanvasPrivacyPost"})
    EXPECT_TRUE(engine::Resources::HasFactory(path)) << path;
}

// Plays two real waves and then judges them by the log, because a failed instantiation leaves a
// line there. That catches paths put together at run time, which the source scans can't see in
// full.
TEST_F(WiringTest, PlayedWavesOpenOnlyWhatExistsAndTheHeroUnlockShows) {
  // A veteran at wave 35 meets the hero unlock after the win, and again after the next.
  HeadlessBattle::WriteVeteranStore();
  // The veteran's progress is stored before the battle is created, so that it is in place when the
  // battle starts.
  HeadlessBattle battle({.wave = 35, .autoplay = true});
  ASSERT_TRUE(battle.Start());
  // StepFrame returns false when the wave is over, and only then is the outcome read. The loop
  // body is empty because the autoplay does the playing.
  while (battle.StepFrame()) {
  }
  ASSERT_EQ(battle.report().outcome, "victory");
  ASSERT_TRUE(battle.NextWave());
  while (battle.StepFrame()) {
  }
  ASSERT_EQ(battle.report().outcome, "victory");
  // Gives the windows that follow the second win time to open before the log and the scene are
  // searched.
  RunSeconds(5);

  for (const auto& [type, line] : log.lines) {
    // Whatever could not be instantiated must be a window known not to be built yet.
    const std::string missing = "no resource at path \"";
    if (size_t at = line.find(missing); at != std::string::npos) {
      // Cuts out the text between the quotes. With the message at position 0, the searched part is
      // 21 characters long, so for "UI/Load_Screen" the path starts at 21, the closing quote is
      // found at 35, and the length is 35 - 0 - 21 = 14.
      const std::string path = line.substr(at + missing.size(), line.find('"', at + missing.size()) - at - missing.size());
      EXPECT_TRUE(kWindowsNotBuilt.count(path)) << line;
    }
  }
  // The hero unlock was shown (and recorded) while the hero stays locked.
  EXPECT_EQ(PlayerPrefsController::heroeLvl[2], 0);
  // The stored mark says that the unlock window was shown, while the level of 0 above says that
  // the hero was not granted by showing it. The two must stay independent.
  EXPECT_EQ(engine::Prefs::GetInt("tutorial_hero_2"), 1);
  EXPECT_NE(world.Find("CanvasNewCharacter"), nullptr);
}


// Paths the code joins from a prefix and a number or a name: every path it can make must
// resolve to a template or a data file. Text keys, sprites and sound clips are found by
// name at run time and are not resources.
TEST_F(WiringTest, EveryPathTheCodeJoinsResolves) {
  // No scene is loaded in this test. Setting up the game must be enough by itself to make the
  // templates and data files available.
  SetUpGame(world);
  auto resolves = [](const std::string& path) {
    return engine::Resources::HasFactory(path) || engine::Resources::Exists(path);
  };
  // Both ends are included: range("Towers/Tower_", 0, 3) gives the four paths from Towers/Tower_0
  // to Towers/Tower_3.
  auto range = [](const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  };
  // Each prefix joined in the code, with every path it is joined into.
  std::map<std::string, std::vector<std::string>> joined = {
      {"Pitch/Trench_", {}},
      {"Towers/Tower_", range("Towers/Tower_", 0, 3)},
      {"TowersEnemy/Tower_", {}},
      {"Soldiers/Roman/WallArcher/WallArcher_", {}},
      {"Soldiers/General/General_", range("Soldiers/General/General_", 0, 3)},
      {"Scenarios/Tavern_", range("Scenarios/Tavern_", 0, 5)},
      {"Pitch/Bridge_", {}},
      {"Particles/ParticlesHero_", range("Particles/ParticlesHero_", 0, 6)},
      {"Cities/City_", {}},
      {"Canvas/WaveIcons/WaveIcon_", {}},
      {"Banners/Roman/Flag_", {}},
      {"Bank/bank_", range("Bank/bank_", 0, 20)},
      {"Scenarios/Scenario_", {}},
      {"Pitch/Torch_", {}},
      {"Pitch/Stake_", {}},
      {"Soldiers/Templates/", {}},
      {ChallengeWaveConfig::WAVE_CONFIGURATION_PREFIX, range(ChallengeWaveConfig::WAVE_CONFIGURATION_PREFIX, 0, 14)},
      {"Canvas/Tutorial/CanvasTutorial_", {}},
  };
  // The paths come from the game's own functions for a handful of waves, so the rule that picks a
  // banner or torch isn't repeated here and can't drift from the code. An empty torch path means
  // there is nothing to load for that slot and wave, so it is left out.
  for (int w : {1, 13, 14, 59, 60, 200}) {
    joined["Banners/Roman/Flag_"].push_back(field::BannerPath(w));
    for (int slot = 0; slot < 2; ++slot)
      if (std::string torch = field::TorchPath(slot, w); !torch.empty()) joined["Pitch/Torch_"].push_back(torch);
  }
  // Counts through the enum by value and relies on Cascade being its last terrain. One added after
  // Cascade is covered only when this bound is moved.
  for (int t = 0; t <= static_cast<int>(CityTerrain::Cascade); ++t)
    joined["Scenarios/Scenario_"].push_back(field::ScenarioPath(static_cast<CityTerrain>(t)));
  // The tutorial's windows: every step that shows one.
  const std::regex step(R"(ShowWindow\((\d+))");
  // Takes the number written directly in the call, so ShowWindow(7 becomes
  // "Canvas/Tutorial/CanvasTutorial_7". A step that passes a variable doesn't match. The same
  // number may be added more than once, which only repeats a check.
  for (const auto& [file, text] : GameSources())
    if (file.rfind("tavern/", 0) == 0)
      for (std::sregex_iterator it(text.begin(), text.end(), step), end; it != end; ++it)
        joined["Canvas/Tutorial/CanvasTutorial_"].push_back("Canvas/Tutorial/CanvasTutorial_" + (*it)[1].str());
  // Guards the scan itself. If ShowWindow were renamed, the pattern would find nothing and the
  // empty list would pass without a single path being checked. Repeated numbers count towards the
  // 18.
  EXPECT_GE(joined["Canvas/Tutorial/CanvasTutorial_"].size(), 18u);
  // The mini-game's enemies: each wave's data and templates, by faction, level and type.
  std::set<std::string> challenge;
  // Covers the same 0 to 14 as the range given for WAVE_CONFIGURATION_PREFIX above, so the two
  // bounds have to change together. The assertion on the optional comes before its first use,
  // since reading an empty one is undefined.
  for (int day = 0; day <= 14; ++day) {
    std::optional<ChallengeWaveConfig> wave = ChallengeWaveConfig::Load(day);
    ASSERT_TRUE(wave) << day;
    for (int i = 0; i < wave->unitCount(); ++i) {
      // enemyLevel and enemyType are parallel lists, where index i describes the same unit in
      // both. Many units share a path, and the set reduces them to one check each. Mind the
      // argument order: DataPath takes the faction first, TemplatePath last.
      challenge.insert(ChallengeEnemyData::DataPath(wave->faction, wave->enemyLevel[static_cast<size_t>(i)],
                                                    wave->enemyType[static_cast<size_t>(i)]));
      challenge.insert(ChallengeEnemyData::TemplatePath(wave->enemyType[static_cast<size_t>(i)], wave->faction));
    }
  }
  for (const std::string& path : challenge) EXPECT_TRUE(resolves(path)) << path << " (a mini-game wave's enemy)";

  // Every prefix the code joins must be known here.
  const std::regex prefix(R"re("([A-Z][A-Za-z]*/[A-Za-z/_0-9]*[_/])" *\+)re");
  // Literals that start with one of these are joined too, but are not looked up here. The windows
  // under "UI/" are covered by the window test through the enum.
  const std::set<std::string> notResources = {"UI/", "Sounds/", "TUTORIAL/", "CARDS/"};
  for (const auto& [file, text] : GameSources())
    for (std::sregex_iterator it(text.begin(), text.end(), prefix), end; it != end; ++it) {
      // The pattern wants a capitalised literal that contains a slash, ends in "/" or "_" and is
      // followed by a plus sign, such as "Towers/Tower_" + n. A prefix joined through a named
      // constant doesn't match and has to be entered by hand, as WAVE_CONFIGURATION_PREFIX is.
      const std::string p = (*it)[1];
      bool skip = false;
      for (const std::string& n : notResources) skip = skip || p.rfind(n, 0) == 0;
      if (!skip) {
        // Uses count and not the index operator, which would insert the unknown prefix and let its
        // next occurrence pass as known.
        EXPECT_TRUE(joined.count(p)) << "\"" << p << "\" is joined into paths in " << file << ": add it here";
      }
    }
  // Runs last, when the banner, torch, scenario and tutorial lists have been filled in.
  for (const auto& [p, paths] : joined)
    for (const std::string& path : paths) EXPECT_TRUE(resolves(path)) << path;
}

TEST_F(WiringTest, TheHomeSceneCarriesItsSmallBehaviours) {
  HeadlessBattle::WriteVeteranStore();
  // The model must be set before the game starts, so that the display is laid out for this phone
  // from the beginning.
  engine::Device::Info().model = "iPhone10,3";
  StartGame();
  // The flags lean home's way; the torches' glow flickers; the scenery moves.
  for (const char* flag : {"Flag_0", "Flag_1", "Flag_2"})
    if (engine::GameObject* g = world.Find(flag)) {
      // A flag that isn't in the scene is passed over, unlike the torch, windmill and water below,
      // which must be there.
      EXPECT_NE(g->GetComponent<FlagRotation>(), nullptr);
      EXPECT_NEAR(g->transform().eulerAngles().y, 50, 0.01f);
    }
  engine::GameObject* torch = world.Find("Torch_0");
  ASSERT_NE(torch, nullptr);
  EXPECT_NE(torch->GetComponent<FakeFadeBehaviour>(), nullptr);
  engine::GameObject* mill = world.Find("Windmill");
  ASSERT_NE(mill, nullptr);
  EXPECT_NE(mill->GetComponent<RotateBehaviour>(), nullptr);
  EXPECT_NE(mill->GetComponent<ScenarioAnimationSfx>(), nullptr);
  // A copy, not a reference, so it keeps the old rotation while the mill turns during the second
  // that follows.
  const engine::Quat before = mill->transform().localRotation();
  engine::GameObject* water = world.Find("Water");
  ASSERT_NE(water, nullptr);
  ASSERT_NE(water->GetComponent<Water>(), nullptr);
  RunSeconds(1);
  EXPECT_FALSE(mill->transform().localRotation() == before);
  EXPECT_GT(water->GetComponent<Water>()->uvOffset.x, 0);

  // The display: the next wave's label is kept translated and swells when pressed; the
  // notched phone moved all eleven panels of the adapter.
  engine::GameObject* next = world.Find("ButtonNextWave");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->GetComponent<UIButtonScaleEffect>(), nullptr);
  auto* label = engine::ui::UI::FindByName<engine::ui::Text>(next, "Text");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->GetComponent<TranslationTextUI>(), nullptr);
  // Compared with the localization table and not with fixed words, so the test holds in whichever
  // language is active.
  EXPECT_EQ(label->text, engine::Localization::Get("NORMAL/next_wave"));
  UIAdapter* adapter = UIAdapter::instance();
  ASSERT_NE(adapter, nullptr);
  // Every handle must be bound to a panel before any is followed; the two position checks after
  // the loop go straight through theirs.
  for (const UIAdapter::Rect* r : {&adapter->battleOptions, &adapter->gameOptions, &adapter->moneyInvasion,
                                   &adapter->moneyWaves, &adapter->expObject, &adapter->hpObject, &adapter->panelTurn,
                                   &adapter->panelUpgradeUnits, &adapter->panelUpgradeBase, &adapter->panelPowerButtons,
                                   &adapter->panelUnitSpawn})
    EXPECT_NE(r->get(), nullptr);
  // These are the resulting positions, not the distances moved, so a change to a panel's base
  // position alters them as well.
  EXPECT_FLOAT_EQ(adapter->panelPowerButtons->anchoredPosition().x, -25);
  EXPECT_FLOAT_EQ(adapter->panelUpgradeBase->anchoredPosition().x, -47);

  // The tower window opens clear of the notch.
  auto* menus = LanternInjector::the().InjectInstance<UIManager>();
  ASSERT_NE(menus, nullptr);
  engine::GameObject* w = menus->OpenWindow(Window::Ballista);
  ASSERT_NE(w, nullptr);
  auto* ballista = w->GetComponentInChildren<UIBallistaMenu>(true);
  ASSERT_NE(ballista, nullptr);
  // The position is read only after the window has been initialized for tower 0, as it would be
  // when shown to the player.
  ballista->Initialize(0);
  EXPECT_FLOAT_EQ(ballista->transformMainWindow->anchoredPosition().x, -40);

  // The war cry's shout goes by itself after 4 s of battle time.
  engine::GameObject* shout = engine::Resources::Instantiate("Particles/ParticlesWarCry");
  ASSERT_NE(shout, nullptr);
  ASSERT_NE(shout->GetComponent<DestroyByTime>(), nullptr);
  // The Ref turns null once the object is destroyed, whereas the raw pointer would be left
  // dangling and must not be touched after the wait. The wait of 4.2 s is the 4 s lifetime plus a
  // small margin.
  engine::Ref<engine::GameObject> kept = shout;
  RunSeconds(4.2f);
  EXPECT_EQ(kept.get(), nullptr);
}

// Runs an invasion and then a defence within one test. The fixture resets only between tests, so
// the loop has to clean up for itself before the second round.
TEST_F(WiringTest, TheStartButtonsOfInvasionsAndDefencesSlideInAfterTheOpeningPan) {
  for (bool defend : {false, true}) {
    HeadlessBattle::ResetProcessState();
    // The order matters: clearing the preferences after the veteran store was written would remove
    // whatever that store keeps in them.
    engine::Prefs::DeleteAll();
    HeadlessBattle::WriteVeteranStore();
    HeadlessBattle battle({.wave = 0, .city = defend ? 2 : 1, .defendColony = defend});
    ASSERT_TRUE(battle.Start()) << defend;
    UIController* display = LanternInjector::the().InjectInstance<UIController>();
    ASSERT_NE(display, nullptr);
    // Fetched anew in each round, since the display of the first battle doesn't belong to the
    // second.
    engine::GameObject* start = (defend ? display->buttonStartDefend : display->buttonStartInvasion).get();
    ASSERT_NE(start, nullptr) << defend;
    ASSERT_NE(start->GetComponent<TweenUITransforms>(), nullptr);
    EXPECT_NE(start->GetComponent<UIButtonScaleEffect>(), nullptr);
    // The position is told by the parent: a button named X waits under "X_From" and, once the
    // slide is done, hangs under "X_To". Comparing names avoids depending on coordinates.
    EXPECT_EQ(start->parent()->name(), start->name() + "_From");
    // The camera's pan, then the slide.
    for (int frame = 0; frame < 4 * 30 && battle.StepFrame(); ++frame) {
    }
    // The loop above allows at most 4 * 30 = 120 frames for the pan and the slide together. A
    // longer pan or a later slide needs a larger bound here.
    EXPECT_EQ(start->parent()->name(), start->name() + "_To") << defend;
  }
}

TEST_F(WiringTest, TheMapAdaptsItsDisplayToANotch) {
  // Set ahead of the scene load, because the adapter does its work while the map comes up.
  engine::Device::Info().model = "iPhone11,2";
  SetUpGame(world);
  ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
  Run(3);
  UIAdapter* adapter = UIAdapter::instance();
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->type, UIAdapter::Type::Map);
  // Pairs each panel with the x it must end at. Positive values are expected for the panel and
  // buttons pushed right, such as 30 for panelMoney, and negative ones for those pushed left, such
  // as -35 for backButton.
  const std::pair<const UIAdapter::Rect*, float> moved[] = {
      {&adapter->panelMoney, 30},       {&adapter->defendButton, 35},     {&adapter->invadeButton, 35},
      {&adapter->backButton, -35},      {&adapter->heroNotification, -40}, {&adapter->mercNotification, -40},
      {&adapter->empireBar, -40}};
  for (auto [rect, x] : moved) {
    ASSERT_NE(rect->get(), nullptr);
    EXPECT_FLOAT_EQ(rect->get()->anchoredPosition().x, x);
  }
}

TEST_F(WiringTest, WindowsAndScreensCarryTheirDecorations) {
  SetUpGame(world, GameStart::Boot);
  // The splash shows one of its pictures.
  ASSERT_TRUE(world.scenes().LoadScene("SplashScene"));
  Run(1);
  engine::GameObject* splash = world.Find("CanvasSplash");
  ASSERT_NE(splash, nullptr);
  auto* picture = splash->GetComponent<RandomImageSelector>();
  ASSERT_NE(picture, nullptr);
  // The picture is chosen at random, so only the start of its name can be checked. rfind with
  // position 0 looks at the very beginning, and a result of 0 means that the name starts with this
  // prefix.
  EXPECT_EQ(picture->splashImage->sprite.rfind("UI/Splash/splash_", 0), 0u);
  engine::GameObject* marcher = world.Find("Marcher");
  ASSERT_NE(marcher, nullptr);
  ASSERT_NE(marcher->GetComponent<SetRandomAnimatorController>(), nullptr);
  EXPECT_NE(marcher->GetComponent<engine::Animator>()->controller(), nullptr);

  // The unlock banner: turning light, throbbing portrait.
  engine::GameObject* unlock = engine::Resources::Instantiate("Canvas/Character/CanvasUnlockHero");
  ASSERT_NE(unlock, nullptr);
  EXPECT_NE(unlock->GetComponentInChildren<TweenRotateLoop>(), nullptr);
  EXPECT_NE(unlock->GetComponentInChildren<SizeSimpleAnimation>(), nullptr);
  // Removed before the offer is created, so that the two windows don't stand in the world
  // together.
  engine::Destroy(unlock);

  // The older offer shows how much of its time was left.
  engine::Prefs::SetFloat("offerTimeLeft", 120);
  engine::GameObject* offer = engine::Resources::Instantiate("Canvas/CanvasOfferMenu");
  ASSERT_NE(offer, nullptr);
  auto* left = offer->GetComponentInChildren<SliderSetPrefsFloat>();
  ASSERT_NE(left, nullptr);
  EXPECT_FLOAT_EQ(left->GetComponent<engine::ui::Slider>()->value(), 120);
  engine::Destroy(offer);
}

TEST_F(WiringTest, TheMinigamePointsAtTheEnemiesUntilTheFirstFalls) {
  engine::Device::Info().model = "iPhone10,6";
  HeadlessMinigame game({.seed = 1, .autoplay = true});
  ASSERT_TRUE(game.Start());
  game.StepFrame();
  // The mini-game is searched through its own accessor, and every lookup in this test uses this
  // reference.
  engine::World& w = game.world();
  // Held in a Ref because the test waits for this object to disappear; a raw pointer couldn't be
  // asked about that afterwards.
  engine::Ref<engine::GameObject> incoming = w.Find("IncomingEnemies");
  ASSERT_NE(incoming.get(), nullptr);
  EXPECT_NE(incoming->GetComponent<ArrowAnimation>(), nullptr);
  EXPECT_NE(incoming->GetComponent<ChallengeDestroyOnUnitDeath>(), nullptr);
  engine::GameObject* pools = w.Find("SoundPools");
  ASSERT_NE(pools, nullptr);
  EXPECT_NE(pools->GetComponent<PreloadSoundpools>(), nullptr);
  // The notch: the lives move right, the pause button left.
  engine::GameObject* display = w.Find("CanvasChallengeUI");
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->GetComponents<AdaptRectTransforms>().size(), 2u);
  // Written as base position plus shift: the life goes from -880 to -840 and the pause button from
  // 880 to 840, each 40 towards the middle.
  EXPECT_FLOAT_EQ(w.Find("Life0")->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, -880 + 40);
  EXPECT_FLOAT_EQ(w.Find("PauseButton")->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 880 - 40);

  ChallengeGameManager* referee = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  ASSERT_NE(referee, nullptr);
  // The count is tested before each step, so no further frame runs once the first enemy has
  // fallen. The loop also ends if the game does, and the assertion after it tells the two endings
  // apart.
  while (referee->unitsExpired() == 0 && game.StepFrame()) {
  }
  ASSERT_GT(referee->unitsExpired(), 0);
  // One more frame lets the marker react to the death and be removed before the Ref is read.
  game.StepFrame();
  EXPECT_EQ(incoming.get(), nullptr);
}

}  // namespace
}  // namespace castra
