// The first-time tour: the index over the steps, each step's flags and effects, when the
// flags reach the store, and what closing a message window does.
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "interface/InterfaceResources.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "state/BalancePrefsController.h"
#include "tavern/TavernResources.h"
#include "tavern/TutorialController.h"
#include "tavern/UIWindowTutorial.h"
#include "progression/UIUnitsUpgrade.h"
#include "TavernFixture.h"
#include "engine/Device.h"
#include "engine/World.h"
#include "framework/LanternEventHandler.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "map/Touch_Map.h"
#include "map/UIMapController.h"
#include "progression/UIGeneralTechnology.h"
#include "state/TranslationsController.h"
#include "state/UISelectLanguage.h"
#include "ui/UIController.h"

namespace castra::test {
namespace {

// The fixture builds the tour without any scene. The controls are bare named objects and the glows
// are plain images, so a test drives ActivateStep by hand and reads the result from active flags
// and enabled images.
class TutorialControllerTest : public TavernTest {
 protected:
  TutorialControllerTest() {
    InterfaceResources::Register();
    TavernResources::Register();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    layers = ui->AddComponent<UILayersController>();
    time = services->AddComponent<TimeController>();
    // The controller is put into the injector by hand, because the fixture loads no scene that
    // would do it.
    LanternInjector::the().SetObject<TimeController>(time);
    engine::GameObject* go = engine::GameObject::Create("Tutorial");
    tutorial = go->AddComponent<TutorialController>();
    auto make = [go](const char* name) {
      engine::GameObject* b = engine::GameObject::Create(name, go);
      return b;
    };
    // The controls are assigned after AddComponent has returned, so they must be in place before a
    // test calls ActivateStep or runs a frame.
    tutorial->butttonGeneral = make("General");
    tutorial->butttonTech = make("Tech");
    tutorial->butttonMap = make("Map");
    tutorial->butttonWave = make("Wave");
    tutorial->menuUpgrades = make("Menu");
    tutorial->buttonUpgradesTowers = make("Towers");
    tutorial->buttonUpgradesCatapults = make("Catapults");
    tutorial->buttonBackMap = make("BackMap");
    tutorial->buttonButtonUpgradesArcher = engine::ui::UIBuilder::CreateButton("ArcherButton", go);
    tutorial->buttonImageUpgradesArcher = tutorial->buttonButtonUpgradesArcher->GetComponent<engine::ui::Image>();
    // Slots 6 to 9 are left without an image here, which is why Lit checks the pointer before it
    // asks whether a glow is enabled.
    for (int k : {0, 1, 2, 3, 4, 5, 10, 11, 12})
      tutorial->glows[static_cast<size_t>(k)] = engine::ui::UIBuilder::CreateImage("Glow" + std::to_string(k), go);
    tutorial->ClearGlow();
  }
  // Which of general, map, tech, wave, menu are shown.
  std::string Home() const {
    std::string s;
    // The order of this list fixes the digit positions that the tests compare. "10111" at step 18
    // means that the map button alone is hidden. activeSelf reads the object's own flag, so a
    // hidden parent would not change a digit.
    for (auto* g : {tutorial->butttonGeneral.get(), tutorial->butttonMap.get(), tutorial->butttonTech.get(),
                    tutorial->butttonWave.get(), tutorial->menuUpgrades.get()})
      s += g->activeSelf() ? '1' : '0';
    return s;
  }
  // Lists the enabled glows in rising order with a space after each number. Step 5, which lights
  // glows 1 and 2, therefore reads "1 2 ", and expected strings need the trailing space.
  std::string Lit() const {
    std::string s;
    for (int k = 0; k < TutorialController::kGlowCount; ++k)
      if (auto* g = tutorial->glows[static_cast<size_t>(k)].get(); g && g->enabled()) s += std::to_string(k) + " ";
    return s;
  }
  // The three pointers refer to components that live on their game objects. The fixture does not
  // delete them.
  UILayersController* layers = nullptr;
  TimeController* time = nullptr;
  TutorialController* tutorial = nullptr;
};

// The table is indexed by the step that was activated and holds what GetActualIndex returns
// afterwards. Two entries differ from their own position: step 1 still reads 0 and step 9 already
// reads 10.
TEST_F(TutorialControllerTest, TheIndexOverTheTour) {
  const int expected[28] = {0, 0, 2, 3, 4, 5, 6, 7, 8, 10, 10, 11, 12, 13, 14,
                            15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
  // The steps run in rising order on one tutorial with no reset between them, so each reading
  // includes the flags that the earlier steps left.
  for (int step = 0; step < 28; ++step) {
    tutorial->ActivateStep(step);
    EXPECT_EQ(tutorial->GetActualIndex(), expected[step]) << "step " << step;
  }
  // The final window, inside step window 27, finishes the tour as it opens.
  Step();
  // 28 is one past the last step. It is reached only by running the frame, since step 27 itself
  // still read 27 in the loop above.
  EXPECT_EQ(tutorial->GetActualIndex(), 28);
  EXPECT_EQ(analytics->Named("TutorialCompleted").size(), 1u);
  // Step 28 lies past the table, and 13 is one above the highest glow the fixture fills. Neither
  // call may move the active step away from 27.
  tutorial->ActivateStep(28);
  tutorial->SetGlow(13);
  EXPECT_EQ(tutorial->activeStep(), 27);
}

TEST_F(TutorialControllerTest, EachStepsControlsAndGlow) {
  struct Row {
    int step;
    const char* home;  // general, map, tech, wave, menu
    const char* lit;
  };
  // The rows share one tutorial, so each row also proves that the previous one was undone. Going
  // from step 5 to step 6, glows 1 and 2 must go out, glow 0 must light and the wave button must
  // join the menu.
  const Row rows[] = {
      {0, "00000", ""},   {1, "00010", "0 "},  {4, "00000", "0 "},     {5, "00001", "1 2 "}, {6, "00011", "0 "},
      {7, "00100", "3 "}, {11, "00111", "0 "}, {12, "10000", "5 "}, {16, "00000", "12 "}, {18, "10111", "0 "},
      {19, "11111", "4 "},
  };
  for (const Row& r : rows) {
    tutorial->ActivateStep(r.step);
    EXPECT_EQ(Home(), r.home) << "step " << r.step;
    EXPECT_EQ(Lit(), r.lit) << "step " << r.step;
  }
  // This goes back from step 19 to step 5: a step sets its controls when activated, even out of
  // order.
  tutorial->ActivateStep(5);
  EXPECT_FALSE(tutorial->buttonUpgradesTowers->activeSelf());
  // Step 15 locks the archer button and darkens its image to 0.4, and step 16 makes it pressable
  // again.
  tutorial->ActivateStep(15);
  EXPECT_FALSE(tutorial->buttonButtonUpgradesArcher->interactable());
  EXPECT_FLOAT_EQ(tutorial->buttonImageUpgradesArcher->color.r, 0.4f);
  tutorial->ActivateStep(16);
  EXPECT_TRUE(tutorial->buttonButtonUpgradesArcher->interactable());
  tutorial->ActivateStep(20);
  EXPECT_FALSE(tutorial->buttonBackMap->activeSelf());
  tutorial->ActivateStep(27);
  EXPECT_TRUE(tutorial->buttonBackMap->activeSelf());
}

TEST_F(TutorialControllerTest, TheUnitWindowsGlowsAndCloseButtonDuringItsSteps) {
  engine::GameObject* go = engine::GameObject::Create("UnitsWindow");
  auto* units = go->AddComponent<UIUnitsUpgrade>();
  // These three fields hold game objects and not images, so the checks below read activeSelf where
  // Lit reads the enabled flag.
  units->tutorialGlowUpgrade = engine::ui::UIBuilder::CreateImage("GlowUpgrade", go)->gameObject();
  units->tutorialGlowClose = engine::ui::UIBuilder::CreateImage("GlowClose", go)->gameObject();
  units->tutorialButtonClose = engine::ui::UIBuilder::CreateButton("Close", go)->gameObject();
  // The table is filled before step 8 is activated, because that step replaces the player's money
  // with a price.
  BalancePrefsController::price_Soldiers_Melee = {30, 60, 90};
  // Step 8 points at the upgrade and takes the close button away. Step 9 swaps the two, and step
  // 10 puts the close glow out.
  tutorial->ActivateStep(8);
  EXPECT_TRUE(units->tutorialGlowUpgrade->activeSelf());
  EXPECT_FALSE(units->tutorialButtonClose->activeSelf());
  tutorial->ActivateStep(9);
  EXPECT_FALSE(units->tutorialGlowUpgrade->activeSelf());
  EXPECT_TRUE(units->tutorialGlowClose->activeSelf());
  EXPECT_TRUE(units->tutorialButtonClose->activeSelf());
  tutorial->ActivateStep(10);
  EXPECT_FALSE(units->tutorialGlowClose->activeSelf());
  tutorial->SetGlow(8);  // the generals' window is not open: nothing to light
  EXPECT_EQ(Lit(), "");
}

TEST_F(TutorialControllerTest, StepTwoFreezesAndStepThreeRestoresTheSpeed) {
  // 1.5 is used and not 1, so that a step 3 which merely reset the speed to normal would fail.
  // Step 2 has to remember the speed it found.
  engine::Time::SetTimeScale(1.5f);
  tutorial->ActivateStep(2);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  tutorial->ActivateStep(3);
  EXPECT_EQ(engine::Time::timeScale(), 1.5f);
  // The time scale is static and outlives the test, so it is put back to normal speed for the
  // tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(TutorialControllerTest, MoneyIsReplacedAtStepsEightAndFifteen) {
  BalancePrefsController::price_Soldiers_Melee = {30, 60, 90};
  BalancePrefsController::price_Walls = {0, 100, 150, 220};
  // 5000 lies above the amount step 8 gives and the later 5 lies below the amount step 15 gives.
  // Ending at exactly 30 and 250 shows that the money is replaced, neither topped up nor merely
  // capped.
  PlayerPrefsController::playerMoney(5000);
  tutorial->ActivateStep(8);
  EXPECT_FLOAT_EQ(PlayerPrefsController::playerMoney(), 30);
  PlayerPrefsController::playerMoney(5);
  tutorial->ActivateStep(15);
  EXPECT_FLOAT_EQ(PlayerPrefsController::playerMoney(), 250);
}

TEST_F(TutorialControllerTest, FlagsReachTheStoreOnlyAtStepsTwentyThreeAndTwentySeven) {
  // The default of 0 makes a key that was never written read the same as a step that is not done.
  auto stored = [](int flag) { return engine::Prefs::GetInt("tutorialStep_" + std::to_string(flag), 0); };
  for (int step = 0; step <= 22; ++step) tutorial->ActivateStep(step);
  // Activating a step marks the one before it: after step 22, flag 21 is set in memory while the
  // store still holds nothing.
  EXPECT_TRUE(PlayerPrefsController::tutorialSteps[21]);
  EXPECT_EQ(stored(0), 0);
  tutorial->ActivateStep(23);
  EXPECT_EQ(stored(22), 1);
  tutorial->ActivateStep(24);
  tutorial->ActivateStep(25);
  tutorial->ActivateStep(26);
  // Steps 24 to 26 have changed the flags in memory again, but the store keeps what step 23 wrote.
  EXPECT_EQ(stored(25), 0);
  tutorial->ActivateStep(27);
  EXPECT_EQ(stored(26), 1);
  // Step 27 saves the flags before its own. Flag 27 has to wait for the final window, which opens
  // a frame later.
  EXPECT_EQ(stored(27), 0);
  Step();  // the final window opens
  EXPECT_EQ(stored(27), 1);
}

TEST_F(TutorialControllerTest, ClosingMessageWindows) {
  struct Row {
    int index;
    const char* event;
    int nextStep;  // -1: none
  };
  // The number in the event name is not the window's index: index 0 sends 3 and index 24 sends 29.
  // Index 26 sends an event without starting a step, and index 7 does neither.
  const Row rows[] = {{0, "TutorialStep_3", 1}, {4, "TutorialStep_6", 5}, {10, "TutorialStep_13", 11},
                      {24, "TutorialStep_29", 25}, {26, "TutorialStep_32", -1}, {7, "", -1}};
  for (const Row& r : rows) {
    engine::GameObject* go = engine::GameObject::Create("Message");
    auto* w = go->AddComponent<UIWindowTutorial>();
    // The index is set before the window's first frame runs, so the window opens as the one the
    // row describes.
    w->_tutorialIndex = r.index;
    Step();
    // The step and the event count are read after the opening frame, so the checks below measure
    // the close press alone.
    const int before = tutorial->activeStep();
    const size_t events = analytics->events.size();
    w->ButtonPressCloseWindow();
    // A nextStep of -1 means the active step must stay as it was, whatever the earlier rows left
    // there.
    const int expectedStep = r.nextStep >= 0 ? r.nextStep : before;
    EXPECT_EQ(tutorial->activeStep(), expectedStep) << r.index;
    const size_t expectedEvents = *r.event ? events + 1 : events;
    EXPECT_EQ(analytics->events.size(), expectedEvents) << r.index;
    if (*r.event) {
      EXPECT_EQ(analytics->Named(r.event).size(), 1u) << r.index;
    }
    EXPECT_TRUE(layers->onBaseLayer()) << r.index;
    // The window is destroyed at once, so the next row starts with no earlier message object in
    // the world.
    engine::DestroyImmediate(go);
  }
  // An informing window freezes the game while it is open.
  engine::GameObject* go = engine::GameObject::Create("Info");
  auto* info = go->AddComponent<UIWindowTutorial>();
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The back key is injected first and takes effect in the next frame, where the window closes and
  // the speed returns to 1.
  engine::Input::InjectBackKey();
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  (void)info;
}

// The tour over the game's own scenes: the map's back button and the army window's
// cancel button, the general's window locked for its first purchase, the home panel
// redrawn, the map's menu buttons back at the end, and the language window on a device
// whose language the game does not offer.
class TutorialScenesTest : public TestWorld {
 protected:
  TutorialScenesTest() {
    // The state is reset before the test as well as after it, since statics could carry values
    // over from an earlier test in the same process.
    HeadlessBattle::ResetProcessState();
    Touch_Map::ResetCameraPosition();
    PlayerPrefsController::CitiesConquered[0] = true;
  }
  ~TutorialScenesTest() override {
    HeadlessBattle::ResetProcessState();
    // These callback lists are static. Entries left in them would still be called in a later test,
    // after the objects that registered them are gone.
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
  }
  // The tour's flags in memory: every step before `index` done.
  static void At(int index) {
    // At(19) sets flags 0 to 18 and clears 19 to 27. It writes memory alone: nothing goes to the
    // store and no step is activated.
    for (int i = 0; i < 28; ++i) PlayerPrefsController::tutorialSteps[static_cast<size_t>(i)] = i < index;
  }
  void Load(const char* scene) {
    // A failed ASSERT leaves this helper and not the calling test, so the callers check the
    // objects they look up. The three frames let the new scene's objects start.
    ASSERT_TRUE(world.scenes().LoadScene(scene));
    Run(3);
  }
  static TutorialController* Tutorial() { return LanternInjector::the().InjectInstance<TutorialController>(); }
  // A missing object and a hidden one both give false. A test that expects false therefore asserts
  // first that the control exists.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(TutorialScenesTest, OnTheMapTheTourHidesTheWayBackAndTheArmysCancelAndShowsTheMenusAtTheEnd) {
  SetUpGame(world);
  At(19);
  Load("MapScene");
  TutorialController* t = Tutorial();
  ASSERT_NE(t, nullptr);
  // The flags stood at 19 before the load, so arriving on the map has itself finished step 19.
  EXPECT_EQ(t->GetActualIndex(), 20);
  ASSERT_TRUE(t->buttonBackMap && t->buttonCancelAttackWindow);
  EXPECT_FALSE(Shown(t->buttonBackMap));
  auto* display = LanternInjector::the().InjectInstance<UIMapController>();
  display->ButtonCityAttack();
  EXPECT_EQ(t->GetActualIndex(), 21);
  EXPECT_FALSE(Shown(t->buttonCancelAttackWindow));

  // Back from the first invasion: step 24 keeps the player on the map again.
  At(23);
  Load("MapScene");
  // Loading the scene again replaced its objects, so the tutorial is looked up anew; the old
  // pointer must not be used.
  t = Tutorial();
  EXPECT_EQ(t->GetActualIndex(), 24);
  EXPECT_FALSE(Shown(t->buttonBackMap));

  // The colony window closed at index 26: the way back returns, and closing the final
  // window brings the map's menu buttons.
  At(26);
  display = LanternInjector::the().InjectInstance<UIMapController>();
  display->ButtonCloseMenu();
  Step();
  EXPECT_TRUE(Shown(t->buttonBackMap));
  EXPECT_FALSE(Shown(display->mapMenuButtons));
  UIWindowTutorial* last = nullptr;
  // Other tutorial windows may still be in the world. The loop keeps its earlier find unless the
  // window has index 26.
  for (auto* w : world.FindObjectsOfType<UIWindowTutorial>()) last = w->_tutorialIndex == 26 ? w : last;
  ASSERT_NE(last, nullptr);
  last->ButtonPressCloseWindow();
  EXPECT_TRUE(Shown(display->mapMenuButtons));
}

TEST_F(TutorialScenesTest, AtHomeTheGeneralsWindowIsLockedForTheFirstPowerAndThePanelRedraws) {
  SetUpGame(world);
  Load("MainScene");
  auto* ui = LanternInjector::the().InjectInstance<UIController>();
  ASSERT_NE(ui, nullptr);
  // The flags are changed after the scene has loaded. The index follows them at the moment of the
  // press, so opening the general's window at 12 moves the tour to 13.
  At(12);
  LanternInjector::the().InjectInstance<UILayersController>()->CloseAllLayers();  // the tour's first window
  ui->ButtonPressUpgradeGeneral();
  auto* general = LanternInjector::the().InjectInstance<UIGeneralTechnology>();
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(Tutorial()->GetActualIndex(), 13);
  // An empty array would let the loops below pass without checking anything.
  ASSERT_FALSE(general->tutorialButtonsArray.empty());
  for (const auto& b : general->tutorialButtonsArray) EXPECT_FALSE(b->interactable()) << b->gameObject()->name();
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  for (const auto& img : general->tutorialImagesArray) EXPECT_EQ(img->color, (engine::Color{0.4f, 0.4f, 0.4f, 1}));
  Tutorial()->ActivateStep(14);
  for (const auto& b : general->tutorialButtonsArray) EXPECT_TRUE(b->interactable()) << b->gameObject()->name();
  for (const auto& img : general->tutorialImagesArray) EXPECT_EQ(img->color, engine::Color::White());

  // Steps 11 and 18 redraw the home panel for the money the tour left.
  for (int step : {11, 18}) {
    // With no money the redraw locks the button. The money is then raised without a redraw, so the
    // button can become pressable only through ActivateStep.
    PlayerPrefsController::playerMoney(0);
    ui->UpdateUIUpgrade();
    ASSERT_FALSE(ui->upgradeButtons[0]->interactable()) << step;
    PlayerPrefsController::playerMoney(1e7f);
    Tutorial()->ActivateStep(step);
    EXPECT_TRUE(ui->upgradeButtons[0]->interactable()) << step;
  }
}

TEST_F(TutorialScenesTest, ANewPlayerWhoseLanguageIsNotOfferedIsAskedForOne) {
  for (const char* device : {"English", "Klingon"}) {
    engine::Device::Reset();
    engine::Device::Info().systemLanguage = device;
    // The controller left by an earlier pass is destroyed and the store is emptied, so that the
    // language is chosen afresh for the device set above. On the first pass there may be none to
    // destroy.
    if (auto* old = LanternInjector::the().InjectInstance<TranslationsController>()) engine::DestroyImmediate(old->gameObject());
    engine::Prefs::DeleteAll();
    SetUpGame(world);
    Load("MainScene");
    const bool asked = world.FindObjectOfType<UISelectLanguage>() != nullptr;
    // English is the control case: the same new player must get no language window there.
    EXPECT_EQ(asked, std::string(device) == "Klingon") << device;
  }
}

}  // namespace
}  // namespace castra::test
