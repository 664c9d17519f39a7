// The world map as the game builds it: which cities each mode shows and how they look,
// taps routed to the right window, the camera kept inside the map, the mode fade, the
// colony-defence reward and window, and the victory tracks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/Prefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "interface/UILayersController.h"
#include "interface/UIManager.h"
#include "map/ChestController.h"
#include "map/OfferPacksManager.h"
#include "map/CityIcon.h"
#include "map/MapController.h"
#include "map/Touch_Map.h"
#include "map/UIDefendColonyMenu.h"
#include "map/UIMapController.h"
#include "map/UIStoreMenu.h"
#include "map/VictoriesUI.h"
#include "map/WorldMapData.h"
#include "progression/BankController.h"
#include "progression/UIUnlockCharacter.h"
#include "services/LanternEngineAnalitics.h"
#include "progression/UIWindowUpgradeColony.h"
#include "support/AchievementsEngine.h"
#include "services/FakeTimeRetriever.h"
#include "map/UIWindowAttack.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/TestWorld.h"
#include "tavern/TutorialController.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

// Drives the real map scene through the injector. The accessors below look their controller up on
// every call and hold no pointer, so after a scene is loaded again they ask for the new one. They
// need a map that is already open.
class MapTest : public test::TestWorld {
 protected:
  // The map mode, the victory flags, the camera position and the player's state are statics that
  // outlive a test's world, so each test starts by setting them. City 0 is conquered so that the
  // map has a frontier, and every tutorial step is done, so a test that wants a step open clears
  // it before OpenMap.
  MapTest() {
    HeadlessBattle::ResetProcessState();
    MapController::mapMode = MapMode::Invasion;
    MapController::ComingFromDefenceVictory = MapController::ComingFromInvasionVictory = false;
    VictoriesUI::IsRequiredIdleScreen = false;
    Touch_Map::ResetCameraPosition();
    P::CitiesConquered[0] = true;
    P::tutorialSteps.fill(true);
  }
  // Runs before the base class takes the world down. The load callbacks are static too: one left
  // behind could call into objects of a world that is gone when the next test loads a scene.
  ~MapTest() override {
    HeadlessBattle::ResetProcessState();
    MapController::mapMode = MapMode::Invasion;
    VictoriesUI::IsRequiredIdleScreen = false;
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
  }

  // State a test wants on the map has to be set before this call. The load is checked with EXPECT
  // because ASSERT returns without a value and cannot stand in a function that returns one.
  MapController* OpenMap() {
    SetUpGame(world);
    EXPECT_TRUE(world.scenes().LoadScene("MapScene"));
    // Two frames let the scene's objects start up before a test reads them.
    Run(2);
    return LanternInjector::the().InjectInstance<MapController>();
  }
  CityIcon* City(int i) { return map()->citiesArray[static_cast<size_t>(i)].get(); }
  MapController* map() { return LanternInjector::the().InjectInstance<MapController>(); }
  UIMapController* display() { return LanternInjector::the().InjectInstance<UIMapController>(); }
  Touch_Map* touch() { return LanternInjector::the().InjectInstance<Touch_Map>(); }
  engine::Camera* camera() { return touch()->myCamera.get(); }
  // The indices come out in ascending order, so the result compares directly with a sorted list.
  std::vector<int> Visible() {
    std::vector<int> out;
    for (size_t i = 0; i < map()->citiesArray.size(); ++i)
      if (City(static_cast<int>(i))->isVisible) out.push_back(static_cast<int>(i));
    return out;
  }
  // A tap through the camera on a city, as a finger would.
  void TapCity(int i) {
    // The screen point comes from the camera as it stands now, so LookAt, where a test needs it,
    // has to come before the tap.
    const engine::Vec3 at = camera()->WorldToScreenPoint(City(i)->transform().position());
    engine::Input::InjectTouchDown(0, {at.x, at.y});
    // Press and release fall in separate frames at the same point, so the touch has no movement
    // that could read as a drag.
    Step();
    engine::Input::InjectTouchUp(0, {at.x, at.y});
    Step();
  }
  // Puts a city in the camera's view, away from the display's buttons.
  void LookAt(int i) {
    const engine::Vec3 c = City(i)->transform().position();
    // Sets the camera directly, with no gesture. Tests run one step afterwards so that the map has
    // handled the new view before a touch arrives.
    camera()->transform().SetPosition({c.x, c.y, -100});
    camera()->orthographicSize = 3;
  }
};

// In invasion mode a city shows when it is conquered or borders a conquered one; in defence mode
// only the conquered ones show.
TEST_F(MapTest, EachModeShowsItsCitiesAndSwitchingBackRestoresTheFrontier) {
  const WorldMapData& data = WorldMapData::Get();
  // A second conquered city makes the expected frontier a union of two neighbour lists rather than
  // the capital's alone.
  P::CitiesConquered[5] = true;
  OpenMap();
  std::vector<int> expected{0, 5};
  for (int c : {0, 5})
    for (int n : data.cities[static_cast<size_t>(c)].neighbours) expected.push_back(n);
  // Two cities can share a neighbour, and a list can name a conquered city, so the union may hold
  // duplicates. std::unique drops only adjacent equals, which is why the sort comes first.
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  EXPECT_EQ(Visible(), expected);

  map()->ChangeMapMode();
  EXPECT_EQ(MapController::mapMode, MapMode::DefendColony);
  EXPECT_EQ(Visible(), (std::vector<int>{0, 5}));
  map()->ChangeMapMode();
  // The same list must return after two switches, which shows that hiding the frontier for defence
  // mode loses nothing.
  EXPECT_EQ(Visible(), expected);
}

TEST_F(MapTest, TheTutorialAtStep19ShowsOnlyTheCapitalAndCityOne) {
  // Steps 19 to 27 are opened again while the earlier ones stay done, so 19 is the first open
  // step.
  for (int i = 19; i < 28; ++i) P::tutorialSteps[static_cast<size_t>(i)] = false;
  OpenMap();
  EXPECT_EQ(Visible(), (std::vector<int>{0, 1}));
  // Step 19 was open when the scene loaded, and after OpenMap's two frames the active step is
  // already the next one.
  EXPECT_EQ(map()->GetComponent<TutorialController>()->activeStep(), 20);
}

TEST_F(MapTest, CityLooksByStateAndMode) {
  // City 3 is a colony with level 2 and three stars. The two numbers differ on purpose to the
  // reader of the checks: one picks the icon in invasion mode, the other the star sprite in
  // defence mode.
  P::CitiesConquered[3] = true;
  P::CitiesLevel[3] = 2;
  P::CitiesStars[3] = 3;
  OpenMap();
  // Needs a neighbour of the capital that is still unconquered. City 3 is taken in this test, so
  // if it is the last in the list the first is used instead.
  const int frontier = WorldMapData::Get().cities[0].neighbours.back() == 3 ? WorldMapData::Get().cities[0].neighbours.front()
                                                                             : WorldMapData::Get().cities[0].neighbours.back();
  CityIcon* f = City(frontier);
  EXPECT_EQ(f->labelText.get()->text, std::to_string(f->cityStrength));
  EXPECT_FALSE(f->rendererStars.get()->enabled());
  EXPECT_FALSE(f->objectPlus.get()->activeSelf());

  CityIcon* colony = City(3);
  // The level is the index into the icons: level 2 shows cityIcon[2].
  EXPECT_EQ(colony->spriteRenderer()->sprite, colony->cityIcon[2]);
  EXPECT_TRUE(colony->objectPlus.get()->activeSelf());  // level 2 can still be raised
  EXPECT_FLOAT_EQ(colony->transform().localScale().x, 0.5f);

  map()->ChangeMapMode();
  // Defence mode swaps what is shown: the stars appear, three of them giving cityIconStars[3], and
  // the plus sign goes although the level could still be raised.
  EXPECT_TRUE(colony->rendererStars.get()->enabled());
  EXPECT_EQ(colony->rendererStars.get()->sprite, colony->cityIconStars[3]);
  EXPECT_FALSE(colony->labelObject.get()->activeSelf());  // fully defended: no strength
  EXPECT_FALSE(colony->objectPlus.get()->activeSelf());
}

TEST_F(MapTest, AFrontierTapSetsUpTheInvasionAndSavesTheCamera) {
  OpenMap();
  const int frontier = WorldMapData::Get().cities[0].neighbours.front();
  // Moves the camera after the map has opened, so the x compared at the end belongs to the new
  // view and not to the opening one.
  LookAt(frontier);
  Step();
  TapCity(frontier);
  // The tap hands the battle its city and its faction through statics, which remain when the scene
  // changes.
  EXPECT_EQ(EnemyPrefsController::LevelIndex, frontier);
  EXPECT_EQ(EnemyPrefsController::FactionSelected, City(frontier)->cityFaction);
  EXPECT_EQ(Touch_Map::LastPositionCamera.x, camera()->transform().position().x);
}

TEST_F(MapTest, TapsAreIgnoredUnderAnOpenWindowAndAtTutorialStep25ExceptCityOne) {
  OpenMap();
  // City 1 is the exception at step 25, so it would prove nothing here; if it comes first, the
  // second neighbour is taken.
  const int frontier = WorldMapData::Get().cities[0].neighbours.front() == 1 ? WorldMapData::Get().cities[0].neighbours[1]
                                                                              : WorldMapData::Get().cities[0].neighbours.front();
  LookAt(frontier);
  Step();
  // Read after the camera has moved and settled, so a tap that got through would be the one thing
  // left to change it.
  const engine::Vec3 before = Touch_Map::LastPositionCamera;
  auto* layers = LanternInjector::the().InjectInstance<UILayersController>();
  engine::GameObject* window = world.CreateObject("Window");
  // An empty object is enough as a window: the taps are held back by the layer on the stack,
  // whatever the layer holds.
  layers->AddLayer(window, false);
  // No city has index -1, so any tap that reached a city would overwrite it.
  EnemyPrefsController::LevelIndex = -1;
  TapCity(frontier);
  EXPECT_EQ(EnemyPrefsController::LevelIndex, -1);
  EXPECT_EQ(Touch_Map::LastPositionCamera.x, before.x);
  // The stack is back at its base layer before the second tap, so that the tutorial step alone has
  // to stop it.
  layers->CloseLayer(layers->currentLayerIndex, false);

  // Step 25 becomes the first open one, and the tapped city is not city 1.
  for (int i = 25; i < 28; ++i) P::tutorialSteps[static_cast<size_t>(i)] = false;
  TapCity(frontier);
  EXPECT_EQ(EnemyPrefsController::LevelIndex, -1);
}

TEST_F(MapTest, TheCameraStaysInsideTheMapAndItsZoomLimits) {
  OpenMap();
  engine::Camera* c = camera();
  // A long drag to the right moves the view far left: it stops at the left edge.
  engine::Input::InjectTouchDown(0, {1900, 500});
  Step();
  for (int i = 0; i < 200; ++i) {
    // The finger's x is 1900 on even frames and 100 on odd ones, so the view is pushed both ways
    // by 1800 pixels a frame. The last frame, 199, is odd and ends at 100, where the finger is
    // lifted.
    engine::Input::InjectTouchMove(0, {1900.0f - static_cast<float>(i % 2) * 1800, 500});
    Step();
  }
  engine::Input::InjectTouchUp(0, {100, 500});
  Step();
  // Viewport (0, 0) is the bottom left corner and (1, 1) the top right, so the two ray origins
  // give the world x of the view's edges. The checks allow 0.001 for float rounding.
  const float left = c->ViewportPointToRay({0, 0}).origin.x;
  EXPECT_GE(left, -WorldMapData::kHalfWidth - 1e-3f);
  const float right = c->ViewportPointToRay({1, 1}).origin.x;
  EXPECT_LE(right, WorldMapData::kHalfWidth + 1e-3f);

  // Pinching closed keeps zooming out only up to the limit.
  engine::Input::InjectTouchDown(0, {500, 500});
  engine::Input::InjectTouchDown(1, {1400, 500});
  Step();
  for (int i = 0; i < 300; ++i) {
    // The gap between the fingers is 900 pixels when d is 0 and 898 when it is 1, so it changes on
    // every frame after the first move.
    const float d = static_cast<float>(i % 2);
    engine::Input::InjectTouchMove(0, {500 + d, 500});
    engine::Input::InjectTouchMove(1, {1400 - d, 500});
    Step();
  }
  EXPECT_LE(c->orthographicSize, touch()->zoomMax);
  EXPECT_GE(c->orthographicSize, touch()->zoomMin);
  // The edge is checked again after the pinch because the view's extent depends on the zoom: a
  // camera position that fits at one size can show past the border at a larger one.
  const engine::Vec3 top = c->ViewportPointToRay({1, 1}).origin;
  EXPECT_LE(top.y, WorldMapData::kHalfHeight + 1e-3f);
}

TEST_F(MapTest, TwoQuickModePressesChangeTheModeOnce) {
  // Cities 1 to 8 are taken besides the capital, which is enough for the defence button to show;
  // one colony fewer is the case of the next test.
  for (int i = 1; i <= 8; ++i) P::CitiesConquered[static_cast<size_t>(i)] = true;
  OpenMap();
  EXPECT_TRUE(display()->buttonDefendColony.get()->gameObject()->activeSelf());
  display()->ButtonDefendColonyMode();
  // Pressed again with no frame in between, while the first change is still under way. If both
  // counted, the second would switch back and the mode would end as Invasion.
  display()->ButtonDefendColonyMode();
  RunSeconds(1);
  EXPECT_EQ(MapController::mapMode, MapMode::DefendColony);
  // The switch also leaves a stored mark under this key, 0 being the value read when nothing was
  // saved.
  EXPECT_EQ(engine::Prefs::GetInt("tutorialDefendMode", 0), 1);
  // The two buttons trade places: each mode offers the way to the other.
  EXPECT_TRUE(display()->buttonAttackColony.get()->gameObject()->activeSelf());
  EXPECT_FALSE(display()->buttonDefendColony.get()->gameObject()->activeSelf());
}

TEST_F(MapTest, SevenColoniesShowNoModeButton) {
  // The capital is conquered as well, so eight held cities show neither button, while nine show
  // the defence one.
  for (int i = 1; i <= 7; ++i) P::CitiesConquered[static_cast<size_t>(i)] = true;
  OpenMap();
  EXPECT_FALSE(display()->buttonDefendColony.get()->gameObject()->activeSelf());
  EXPECT_FALSE(display()->buttonAttackColony.get()->gameObject()->activeSelf());
}

TEST_F(MapTest, AWonColonyDefencePaysItsGemsOnce) {
  P::CitiesConquered[4] = true;
  P::CitiesStars[4] = 1;  // the flow added the won star: the colony had 0
  EnemyPrefsController::LevelIndex = 4;
  MapController::ComingFromDefenceVictory = true;
  // Read before the map opens, because the reward is paid while the scene starts.
  const int gems = P::playerGems();
  OpenMap();
  // The reward is indexed by the stars held before the win: one star now means zero before, hence
  // entry 0.
  EXPECT_EQ(P::playerGems(), gems + ConfigPrefsController::colonyCrystalsReward[0]);
  // Clearing the flag is what keeps the payment single. The city and its star are unchanged at the
  // second load, and the gems stay the same.
  EXPECT_FALSE(MapController::ComingFromDefenceVictory);
  ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
  Run(2);
  EXPECT_EQ(P::playerGems(), gems + ConfigPrefsController::colonyCrystalsReward[0]);
}

TEST_F(MapTest, TheDefenceWindowShowsDifficultyAndRewardByStarsAndStartsTheDefence) {
  struct Case {
    int stars;
    const char* difficulty;
  };
  // Before a defence the current stars index the reward directly: none gives entry 0 and two give
  // entry 2. The map is opened anew for each case, so the mode and the city's state are set each
  // time round.
  for (const Case& k : {Case{0, "DEFEND/level_easy"}, Case{2, "DEFEND/level_hard"}}) {
    P::CitiesConquered[6] = true;
    P::CitiesStars[6] = k.stars;
    MapController::mapMode = MapMode::DefendColony;
    OpenMap();
    display()->ButtonCityDefend(City(6));
    auto* menu = world.FindObjectsOfType<UIDefendColonyMenu>().front();
    // The defence window and the done window share one type, so this makes sure the one found is
    // the defence window before its texts are read.
    ASSERT_FALSE(menu->isConquered);
    EXPECT_EQ(menu->textReward.get()->text,
              std::to_string(ConfigPrefsController::colonyCrystalsReward[static_cast<size_t>(k.stars)]));
    EXPECT_EQ(menu->textDifficulty.get()->text, engine::Localization::Get(k.difficulty));
    EXPECT_FALSE(LanternInjector::the().InjectInstance<UILayersController>()->onBaseLayer());
  }
  // The window from the last case, with two stars, is still open and is the one that starts the
  // defence.
  auto* menu = world.FindObjectsOfType<UIDefendColonyMenu>().front();
  menu->ButtonDefend();
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Defend);
  RunSeconds(4.5f);  // the loading screen shows at least 4 s
  EXPECT_EQ(world.scenes().activeSceneName(), "MainScene");
}

TEST_F(MapTest, AFullyDefendedColonyOpensTheDoneWindowAndTheBackKeyClosesIt) {
  P::CitiesConquered[6] = true;
  P::CitiesStars[6] = 3;
  MapController::mapMode = MapMode::DefendColony;
  OpenMap();
  display()->ButtonCityDefend(City(6));
  UIDefendColonyMenu* done = nullptr;
  // Picks the window marked as conquered out of those of the same type. It stays null when there
  // is none, which the next check catches.
  for (auto* m : world.FindObjectsOfType<UIDefendColonyMenu>()) done = m->isConquered ? m : done;
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->gameObject()->activeSelf());
  // The key press is picked up in the next frame, so the window is still open until the step has
  // run.
  engine::Input::InjectBackKey();
  Step();
  EXPECT_FALSE(done->gameObject()->activeSelf());
  EXPECT_TRUE(LanternInjector::the().InjectInstance<UILayersController>()->onBaseLayer());
}

TEST_F(MapTest, TheHomeTrackPaysAtTenAndTheMapTrackWaitsForChests) {
  // At home: ten won waves with the tenth flying in pay the gems and go dark.
  engine::Prefs::SetInt(keys::kPlayerVictories, 12);  // past the track: the medal lands on its last slot
  SetUpGame(world);
  engine::GameObject* go = engine::Resources::Instantiate(VictoriesUI::kHomePath);
  auto* track = go->GetComponent<VictoriesUI>();
  const int gems = P::playerGems();
  // Initialize raises the idle flag before anything moves, and it stays up until the payment is
  // made, so the screen cannot be left in between.
  track->Initialize(true);
  EXPECT_TRUE(VictoriesUI::IsRequiredIdleScreen);
  track->Show();
  RunSeconds(3);
  EXPECT_FALSE(VictoriesUI::IsRequiredIdleScreen);
  EXPECT_EQ(P::playerGems(), gems + ConfigPrefsController::rewardWavesGems);
  // The fallback of -1 tells a counter that was reset to 0 from a key that is missing.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerVictories, -1), 0);
  // The gems are paid before the slots go dark, so the sprites need this further wait.
  RunSeconds(3);
  for (const auto& slot : track->imageSlot) EXPECT_EQ(slot.get()->sprite, track->spriteSlotOff);

  // On the map a full track pays a bronze chest, which owes its two cards at once.
  engine::Prefs::SetInt(keys::kPlayerVictoriesMap, 6);
  OpenMap();
  RunSeconds(3);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerVictoriesMap, -1), 0);
  EXPECT_NE(world.FindObjectOfType<ChestController>(), nullptr);
  EXPECT_EQ(ChestController::OwedCards(ChestGrade::Bronze), 2);
}

TEST_F(MapTest, TheHomeButtonGoesBackToTheMainScene) {
  OpenMap();
  auto* home = engine::ui::UI::FindByName<engine::ui::Button>("ButtonMainMenu");
  ASSERT_NE(home, nullptr);
  // Goes through the UI by the button's name, so the button must exist and be wired to its action,
  // not just the method behind it.
  EXPECT_TRUE(engine::ui::UI::Tap(home->gameObject()));
  Run(3);
  EXPECT_EQ(world.scenes().activeSceneName(), "MainScene");
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
}

TEST_F(MapTest, NeitherHomeNorTheBackKeyLeavesWhileAFullTrackWaitsToPay) {
  engine::Prefs::SetInt(keys::kPlayerVictoriesMap, 6);
  OpenMap();
  // Everything below depends on a payment that is still waiting, so the test stops here if none
  // is.
  ASSERT_TRUE(VictoriesUI::IsRequiredIdleScreen);
  auto* home = engine::ui::UI::FindByName<engine::ui::Button>("ButtonMainMenu");
  ASSERT_NE(home, nullptr);
  // The tap itself still counts as handled; it is the leaving that is held back, as the scene name
  // shows after three frames.
  EXPECT_TRUE(engine::ui::UI::Tap(home->gameObject()));
  engine::Input::InjectBackKey();
  Run(3);
  EXPECT_EQ(world.scenes().activeSceneName(), "MapScene");
  // Paid: the way home is open, and the home city's buttons answer.
  RunSeconds(3);
  EXPECT_FALSE(VictoriesUI::IsRequiredIdleScreen);
  display()->ButtonMainMenu();  // the chest's window lies over the map now
  Run(3);
  EXPECT_EQ(world.scenes().activeSceneName(), "MainScene");
  // The flag is static and would go with the player into the home scene, so it has to be down
  // there too.
  EXPECT_FALSE(VictoriesUI::IsRequiredIdleScreen);
}

TEST_F(MapTest, AColonyTapOpensItsUpgradeWindowAndARaisedColonyChangesItsLook) {
  P::CitiesConquered[2] = true;
  P::CitiesLevel[2] = 0;
  // Enough money for the first upgrade, so the level can go from 0 to 1 with one press.
  P::playerMoney(1e6f);
  OpenMap();
  LookAt(2);
  Step();
  TapCity(2);
  auto* colony = LanternInjector::the().InjectInstance<UIWindowUpgradeColony>();
  ASSERT_NE(colony, nullptr);
  EXPECT_EQ(colony->cityIndex, 2);
  // The controller exists apart from its window, so the window object is checked as well as the
  // instance.
  EXPECT_TRUE(colony->windowObject.get()->activeInHierarchy());
  EXPECT_FALSE(LanternInjector::the().InjectInstance<UILayersController>()->onBaseLayer());
  ASSERT_TRUE(engine::ui::UI::Tap(engine::ui::UI::FindByName<engine::ui::Button>("ButtonUpgradeCity")->gameObject()));
  EXPECT_EQ(P::CitiesLevel[2], 1);
  ASSERT_TRUE(engine::ui::UI::Tap(engine::ui::UI::FindByName<engine::ui::Button>("ButtonCloseColony")->gameObject()));
  EXPECT_TRUE(LanternInjector::the().InjectInstance<UILayersController>()->onBaseLayer());
  // Level 1 shows cityIcon[1] once the window is closed, with no reload of the scene.
  EXPECT_EQ(City(2)->spriteRenderer()->sprite, City(2)->cityIcon[1]);
}

TEST_F(MapTest, TheMapsStoreButtonOpensTheStoreOnTheWindowStack) {
  OpenMap();
  display()->ButtonPressStore(0);
  Step();
  auto* store = LanternInjector::the().InjectInstance<UIStoreMenu>();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->gameObject()->activeInHierarchy());
  // Leaving the base layer is what makes the map ignore taps under the store.
  EXPECT_FALSE(LanternInjector::the().InjectInstance<UILayersController>()->onBaseLayer());
}

TEST_F(MapTest, TheOfferPopupGreetsTheMapHidesUnderItsWindowsAndComesBackAfterThem) {
  // Set up by hand, because the time source has to be registered before the map scene loads and
  // looks for an offer.
  SetUpGame(world);
  engine::GameObject* services = world.CreateObject("Services");
  // Keeps the time source alive through the scene load; the injector refers to it from then on.
  services->SetDontDestroyOnLoad(true);
  auto* time = services->AddComponent<FakeTimeRetriever>();
  LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(time);
  time->Answer(1e6);
  engine::Prefs::SetInt(IndexedKey(keys::kTutorialStepPrefix, 27), 1);
  // Takes the larger of the offer's first wave and 20, so the wave condition holds even if the
  // configured minimum is raised.
  P::playerWave(std::max(ConfigPrefsController::offerPackMinWave, 20));
  engine::Prefs::SetInt(OfferPacksManager::WAVES_BETWEEN_OFFERS_KEY, 0);
  P::CitiesConquered[2] = true;
  ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
  Run(2);
  auto* offers = LanternInjector::the().InjectInstance<OfferPacksManager>();
  ASSERT_NE(offers, nullptr);
  EXPECT_TRUE(offers->IsShowing());
  auto* stack = LanternInjector::the().InjectInstance<UILayersController>();

  struct Road {
    const char* name;
    std::function<void()> open, close;
  };
  // Each way of opening a window is paired with a different way of closing it, since the popup
  // must follow the window stack and not one particular close button.
  const Road roads[] = {
      {"store", [this] { display()->ButtonPressStore(0); },
       [] { LanternInjector::the().InjectInstance<UIStoreMenu>()->ButtonClose(); }},
      {"army window", [this] { display()->ButtonCityAttack(); },
       [] { LanternInjector::the().InjectInstance<UIWindowAttack>()->CloseWindow(); }},
      {"colony window, closed by the back key", [this] { display()->ButtonCityUpgrade(City(2)); },
       [this] {
         engine::Input::InjectBackKey();
         Step();
       }},
  };
  // The cases run one after another on the same map, so each also shows that the one before left
  // the stack at its base layer.
  for (const Road& r : roads) {
    r.open();
    Step();
    EXPECT_FALSE(stack->onBaseLayer()) << r.name;
    EXPECT_FALSE(offers->IsShowing()) << r.name;
    r.close();
    Step();
    EXPECT_TRUE(stack->onBaseLayer()) << r.name;
    EXPECT_TRUE(offers->IsShowing()) << r.name;
  }
  // The back key's close ran the map's own handling too: the colony window is put away.
  EXPECT_FALSE(LanternInjector::the().InjectInstance<UIWindowUpgradeColony>()->windowObject.get()->activeSelf());
  // The time source belongs to this test's world, so it is taken out of the injector, which would
  // otherwise keep a pointer to it.
  LanternInjector::the().RemoveObject<ILanternEngineTimeRetriever>();
}

TEST_F(MapTest, OneMercenaryIsAnnouncedALoadAndTheBadgeCountsThoseAnnounced) {
  // Eight three-star colonies: past the first two mercenaries' requirements, short of the third.
  for (int c = 1; c <= 8; ++c) {
    P::CitiesConquered[static_cast<size_t>(c)] = true;
    P::CitiesStars[static_cast<size_t>(c)] = 3;
  }
  // The two limits come from the configuration. If they move, the test stops here rather than
  // failing later for a reason hard to see.
  ASSERT_GE(P::GetEmpireCompleted(), ConfigPrefsController::storeRequirementMercenary[1]);
  ASSERT_LT(P::GetEmpireCompleted(), ConfigPrefsController::storeRequirementMercenary[2]);
  // Looks the canvas up each time, because a scene load replaces it. Gives null when it is missing
  // or hidden, so null means nothing is announced.
  auto announced = [this]() -> UIUnlockCharacter* {
    engine::GameObject* go = world.Find("CanvasNewCharacter");
    return go && go->activeInHierarchy() ? go->GetComponent<UIUnlockCharacter>() : nullptr;
  };
  OpenMap();
  ASSERT_NE(announced(), nullptr);
  EXPECT_EQ(announced()->characterType, ArmyType::Mercenary);
  EXPECT_EQ(announced()->characterIndex, 0);
  EXPECT_EQ(display()->mercenaryNotificationCount, 1);  // the second waits for its own announcement
  EXPECT_TRUE(display()->mercenaryNotificationButton.get()->gameObject()->activeSelf());

  // Its store button leads to the mercenaries on the map's store.
  announced()->ButtonPressStore();
  Step();
  auto* store = LanternInjector::the().InjectInstance<UIStoreMenu>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->panelSelected, UIStoreMenu::WindowPanel::Mercenaries);
  // A known balance makes the text after the purchase predictable: 100 less the first mercenary's
  // price.
  P::playerGems(100);
  store->BuyMercenary(0);
  // The badge leaves out mercenaries already owned, so buying the announced one brings it from 1
  // to 0.
  EXPECT_EQ(display()->mercenaryNotificationCount, 0);
  EXPECT_EQ(display()->textGems.get()->text, std::to_string(100 - ConfigPrefsController::storePriceMercenary[0]));

  for (int expected : {1, -1}) {  // the next load the second; then nothing is left to announce
    ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
    Run(2);
    if (expected < 0) {
      EXPECT_EQ(announced(), nullptr);
    } else {
      ASSERT_NE(announced(), nullptr);
      EXPECT_EQ(announced()->characterIndex, expected);
    }
    // The count is 1 both times. The first load announces the second mercenary; the next announces
    // nobody, but that mercenary is still not bought and goes on counting.
    EXPECT_EQ(display()->mercenaryNotificationCount, 1);
  }
}

TEST_F(MapTest, TheBadgesStoreReportsTheMapAsWhereItWasOpened) {
  OpenMap();
  using Badge = void (UIMapController::*)();
  for (Badge press : {&UIMapController::ButtonHeroNotification, &UIMapController::ButtonMercenaryNotification}) {
    // Set back before each press, so the map value must come from that press and not from the one
    // before.
    LanternEngineAnalitics::cartType = AnalyticCartType::SHOP_MAIN;
    (display()->*press)();
    EXPECT_EQ(LanternEngineAnalitics::cartType, AnalyticCartType::SHOP_MAP);
    Step();
    // The store is closed between the two badges so that the second press starts from the bare
    // map.
    if (auto* store = LanternInjector::the().InjectInstance<UIStoreMenu>()) store->ButtonClose();
    Run(2);
  }
  LanternEngineAnalitics::cartType = AnalyticCartType::SHOP_MAIN;
}

TEST_F(MapTest, BackFromTheBackgroundTheBankCountsItsTimeAwayAgain) {
  OpenMap();
  // Stands for a reward already worked out. Going to the background leaves the flag alone; coming
  // back clears it, so the time away is reckoned afresh.
  BankController::rewardCalculated = true;
  world.SendPause(true);
  EXPECT_TRUE(BankController::rewardCalculated);
  world.SendPause(false);
  EXPECT_FALSE(BankController::rewardCalculated);
}

TEST_F(MapTest, EnteringTheMapChecksItsAchievements) {
  SetUpGame(world);
  engine::GameObject* go = world.CreateObject("Engine");
  // The object must survive the scene load, since the reference to its fake platform is read after
  // the map has opened.
  go->SetDontDestroyOnLoad(true);
  FakeAchievements& achievements = go->AddComponent<test::AchievementsEngine>()->platform;
  // One mercenary, not the first in the list, is enough for achievement 3 and not for 4.
  P::UnitsTechMercenary[4] = true;
  OpenMap();
  EXPECT_TRUE(achievements.unlocked.count(3));  // some mercenary owned
  EXPECT_FALSE(achievements.unlocked.count(4));
}

}  // namespace
}  // namespace castra
