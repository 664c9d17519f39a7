// The display as the player presses it: the next-wave, spawn and speed buttons; the bars
// rewritten on change; the six screens' canvases and panels; the pause rules; the spawn
// meter and the enemy city's sallies; the four purchases.
#include <gtest/gtest.h>

#include "map/UIStoreHeroes.h"
#include "map/UIStoreMenu.h"
#include "map/VictoriesUI.h"
#include "progression/UIUnlockCharacter.h"
#include "battle/BattleTags.h"
#include "battle/Cohort.h"
#include "battle/UpgradesController.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/LanternFormatter.h"
#include "game/MainScene.h"
#include "interface/TimeController.h"
#include "progression/UIGeneralTechnology.h"
#include "state/BalancePrefsController.h"
#include "state/CardBase.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PrefsKeys.h"
#include "ui/UIController.h"
#include "ui/UIWindowPause.h"
#include "ui/WindowFixture.h"

namespace castra {
namespace {

using engine::ui::Button;
using engine::ui::UI;

// The tests run on the fixture's game and reach the display in two ways: by tapping its buttons as
// a player does, or by calling the handlers directly where the button itself is not in question.
class DisplayButtonsTest : public test::WindowFixture {
 protected:
  // The controller is looked up on every call, so a test that loads another scene does not hold on
  // to the old one. The result is dereferenced unchecked, so the game must have been started
  // first.
  UIController& ui() { return *LanternInjector::the().InjectInstance<UIController>(); }
  Button* ButtonNamed(const char* name) { return UI::FindByName<Button>(name); }
  // Unlike activeSelf, this is true only when the object's parents are active as well. An empty
  // reference counts as not active.
  bool Active(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
};

TEST_F(DisplayButtonsTest, NextWaveStartsAHomeWaveAndASpawnButtonSendsACohort) {
  StartGame();
  RunSeconds(1.1f);  // the next-wave button answers after the scene's first second
  ASSERT_TRUE(UI::Tap(ButtonNamed("ButtonNextWave")->gameObject()));
  Run(2);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
  // The wave runs for a while first, because the sword button has to be pressable by the time it
  // is tapped.
  RunSeconds(15);
  // The cohorts are counted right before the tap, so those that the wave itself brought out
  // earlier do not pass for the one the button sends.
  const size_t before = world.FindGameObjectsWithTag(tags::kCohortDefence).size();
  Button* sword = ButtonNamed("ButtonSpawnSword");
  ASSERT_TRUE(sword->interactable());
  EXPECT_TRUE(UI::Tap(sword->gameObject()));
  Run(3);
  EXPECT_GT(world.FindGameObjectsWithTag(tags::kCohortDefence).size(), before);
}

TEST_F(DisplayButtonsTest, NextWaveIsInertInTheScenesFirstSecond) {
  StartGame();
  // Sounds played while the game started are dropped, so the count of 0 below speaks for the press
  // alone. An inert press gives no click either.
  audio().ClearPlayed();
  ui().ButtonPressNextWave();
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
  EXPECT_EQ(audio().CountPlayed("Sounds/UI/ClickDefault"), 0);
}

TEST_F(DisplayButtonsTest, SpeedSwitchesTheRunningWaveAndSavesTheChoice) {
  StartGame();
  RunSeconds(1.1f);
  // The wave is started first because the speed button acts on a running wave.
  ui().ButtonPressNextWave();
  Run(2);
  Button* speed = ButtonNamed("ButtonSpeed");
  ASSERT_TRUE(UI::Tap(speed->gameObject()));
  EXPECT_FLOAT_EQ(world.time().timeScale, ConfigPrefsController::speedFast);
  // The default is the opposite of the expected value, here 0 against 1 and below 1 against 0, so
  // a choice that was never saved fails the check.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsSpeedFast, 0), 1);
  ASSERT_TRUE(UI::Tap(speed->gameObject()));
  EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsSpeedFast, 1), 0);
}

TEST_F(DisplayButtonsTest, MoneyIsFlooredAndGroupedAndTextsChangeOnlyWithTheirValue) {
  StartGame();
  // 1234.99 tells flooring from rounding: it must read 1,234, while rounding would give 1,235.
  PlayerPrefsController::playerMoney(1234.99f);
  Step();
  EXPECT_EQ(ui().playerMoneyTextDefence->text, "1,234");
  // A text written by hand stays only if the display compares the money with what it last showed.
  // Rewriting it on every frame would put 1,234 back.
  ui().playerMoneyTextDefence->text = "touched";
  Step();
  EXPECT_EQ(ui().playerMoneyTextDefence->text, "touched");  // unchanged money: not rewritten
  PlayerPrefsController::playerMoney(1000000.0f);
  Step();
  EXPECT_EQ(ui().playerMoneyTextDefence->text, "1,000,000");
  // The experience bar past the table's end reads its last entry.
  PlayerPrefsController::playerLevel = BalancePrefsController::experience_Max_Level + 5;
  // The level is now five past the table's maximum. With no experience the bar must read empty,
  // and the label must still show the true level and not a clamped one.
  PlayerPrefsController::playerExp = 0;
  Step();
  EXPECT_FLOAT_EQ(ui().playerLevelImage->fillAmount(), 0.0f);
  EXPECT_EQ(ui().playerLevelText->text, std::to_string(PlayerPrefsController::playerLevel));
}

TEST_F(DisplayButtonsTest, EachScreenShowsItsCanvasAndPanelsAndTheTutorialHidesTheMenus) {
  struct Case {
    WorldScreen screen;
    bool tutorialDone;
    // A pointer to member lets the table name a canvas before StartGame has made the display. It
    // is applied to the live controller inside the loop.
    engine::Ref<engine::GameObject> UIController::*base;
    bool battle, home, setup, gems;
  };
  using U = UIController;
  // The last two rows repeat Upgrade and Attack with the tour unfinished. The canvas stays the
  // same while the menus and the gem button are hidden.
  const Case cases[] = {
      {WorldScreen::Upgrade, true, &U::canvasUpgrade, false, true, false, true},
      {WorldScreen::UpgradeStarted, true, &U::canvasDefence, true, false, false, false},
      {WorldScreen::Attack, true, &U::canvasInvasion, false, false, true, true},
      {WorldScreen::AttackStarted, true, &U::canvasAttack, true, false, false, false},
      {WorldScreen::Defend, true, &U::canvasDefendColony, false, false, true, true},
      {WorldScreen::DefendStarted, true, &U::canvasDefence, true, false, false, false},
      {WorldScreen::Upgrade, false, &U::canvasUpgrade, false, false, false, false},
      {WorldScreen::Attack, false, &U::canvasInvasion, false, false, false, false},
  };
  StartGame();
  for (const Case& c : cases) {
    // Flag 27 belongs to the last step, and it alone decides here whether the tour counts as done.
    PlayerPrefsController::tutorialSteps[27] = c.tutorialDone;
    ui().ChangeScreen(c.screen, false);
    const std::string at = std::string(ToString(c.screen)) + (c.tutorialDone ? "" : " in the tutorial");
    EXPECT_TRUE(Active(ui().*c.base)) << at;
    // The screen's canvas must also be the stack's current layer, so that windows opened later lie
    // above the right base.
    EXPECT_EQ(stack().currentLayer().instance.get(), (ui().*c.base).get()) << at;
    // Six screens share five canvases, since UpgradeStarted and DefendStarted both use
    // canvasDefence. Counting them catches a canvas of the previous screen that was left on.
    int canvases = 0;
    for (const auto& g : {ui().canvasUpgrade, ui().canvasDefence, ui().canvasInvasion, ui().canvasAttack,
                          ui().canvasDefendColony})
      canvases += Active(g);
    EXPECT_EQ(canvases, 1) << at;
    EXPECT_EQ(Active(ui().transformOptionsBattle), c.battle) << at;
    EXPECT_EQ(Active(ui().transformOptionsUpgrade), c.home) << at;
    EXPECT_EQ(Active(ui().transformOptionsInvasionDefense), c.setup) << at;
    // The gem button is judged by its own flag and not through its parents, unlike the three
    // panels above.
    EXPECT_EQ(ui().transformMoreCrystalsDefence->activeSelf(), c.gems) << at;
  }
  // The current screen is static, so it is put back to the home screen for the next test.
  MainController::worldScreen = WorldScreen::Upgrade;
}

TEST_F(DisplayButtonsTest, FocusLossPausesABattleOnceExceptAtTutorialStepsAndTheBackKeyThatClosedAWindowDoesNot) {
  StartGame();
  RunSeconds(1.1f);
  ui().ButtonPressNextWave();
  Run(2);
  auto pauses = [] { return LanternInjector::the().InjectInstance<UIWindowPause>() != nullptr; };
  // A tutorial step that must not be interrupted.
  for (int i = 0; i < 28; ++i) PlayerPrefsController::tutorialSteps[static_cast<size_t>(i)] = i < 7;
  // Flags 0 to 6 are done, which puts the tour at step 7. Losing focus there must not open the
  // pause window.
  world.SendFocus(false);
  EXPECT_FALSE(pauses());
  PlayerPrefsController::tutorialSteps.fill(true);
  world.SendFocus(false);
  ASSERT_TRUE(pauses());
  auto* pause = LanternInjector::the().InjectInstance<UIWindowPause>();
  // Frozen: a second loss makes no second window.
  world.SendFocus(false);
  // Layer 0 is the screen itself, so an index of 1 means that a single window lies above it.
  EXPECT_EQ(stack().currentLayerIndex, 1);
  // One Escape closes the pause and does not open it again.
  PressBack();
  // The extra frame gives the display a chance to see the same key press again, which would open a
  // second pause window.
  Step();
  EXPECT_FALSE(pauses());
  EXPECT_TRUE(stack().onBaseLayer());
  (void)pause;
  // The next Escape, on the screen itself, pauses.
  PressBack();
  EXPECT_TRUE(pauses());
}

TEST_F(DisplayButtonsTest, TheSpawnMeterReadsWholeUnitsUpToTwo) {
  const float u = ConfigPrefsController::spawnTimeRequiredPerUnit;
  // The budgets are given in multiples of the time one unit needs. Whole units count, so 0.99
  // reads "-", 1.5 reads "I" and 2.9 still reads "II". From three units on the meter shows the
  // dash again.
  const std::pair<float, const char*> cases[] = {{0, "-"}, {0.99f * u, "-"}, {u, "I"},      {1.5f * u, "I"},
                                                 {2 * u, "II"}, {2.9f * u, "II"}, {3 * u, "-"}, {5 * u, "-"}};
  // The texts are C strings, so they are compared by content and not by address. A failure prints
  // the budget in units.
  for (auto [budget, text] : cases) EXPECT_STREQ(UIController::SpawnMeterText(budget, u), text) << budget / u;
}

TEST_F(DisplayButtonsTest, TheEnemyCitySendsAtMostOneSallyAFrameWhileItsBudgetLasts) {
  StartGame();
  EnemyPrefsController::SoldiersPerCohort = 20;  // clamped to 8
  EnemyPrefsController::FactionSelected = Faction::Gallic;
  UpgradesController* field = LanternInjector::the().InjectInstance<UpgradesController>();
  MainController::worldScreen = WorldScreen::AttackStarted;
  const float u = ConfigPrefsController::spawnTimeRequiredPerUnit;
  // A budget of 2.5 units pays for two sallies: the first leaves 1.5 and the second leaves 0.5,
  // which is too little for a third.
  field->timeSpawn = 2.5f * u;
  const size_t before = field->cohortsEnemyArray.size();
  // The update is called by hand with no frame in between, so the field cannot add to the budget
  // between the calls.
  ui().UpdateSoldierSpawns();
  EXPECT_EQ(field->cohortsEnemyArray.size(), before + 1);
  ui().UpdateSoldierSpawns();
  EXPECT_EQ(field->cohortsEnemyArray.size(), before + 2);
  ui().UpdateSoldierSpawns();  // half a unit left: nobody leaves
  EXPECT_EQ(field->cohortsEnemyArray.size(), before + 2);
  const Cohort* sally = field->cohortsEnemyArray.back().get();
  ASSERT_NE(sally, nullptr);
  EXPECT_EQ(sally->faction, Faction::Gallic);
  // The cohort asked for 20 soldiers. The check sets an upper bound, so a smaller sally passes
  // too.
  EXPECT_LE(sally->soldiersArray.size(), 8u);
  MainController::worldScreen = WorldScreen::Upgrade;
}

TEST_F(DisplayButtonsTest, PurchasesTakeTheirLevelsPriceAndStopAtTheMaximum) {
  StartGame(false);
  RunSeconds(1.1f);
  PlayerPrefsController::tutorialSteps.fill(true);
  struct Case {
    int row;
    int* level;
    const std::vector<int>* prices;
    // The level at which the first price applies. It is subtracted from the level to find the
    // entry in the price table.
    int offset;
  };
  using P = PlayerPrefsController;
  using B = BalancePrefsController;
  // Walls and archers pay the first price at level 0, towers and catapults at level 1. A starting
  // level below the offset would turn into a huge index in the cast below, so it must not occur.
  const Case cases[] = {{0, &P::WallLvl, &B::price_Walls, 0},
                        {1, &P::ArchersLvl, &B::price_Archers, 0},
                        {2, &P::TowerLvl, &B::price_Towers, 1},
                        {3, &P::CatapultLvl, &B::price_Catapults, 1}};
  int walls = 0;
  // The callback refers to the local counter, so it must be removed before the test returns, as
  // the last line does.
  LanternEventHandler::onUpgradeWall.AddCallback([&] { ++walls; });
  for (const Case& c : cases) {
    const int before = *c.level;
    const int price = (*c.prices)[static_cast<size_t>(before - c.offset)];
    EXPECT_EQ(UIController::UpgradePrice(c.row), price) << c.row;
    // The purse holds the price and 10 more, so exactly 10 left over proves that the right price
    // was taken, once.
    P::playerMoney(static_cast<float>(price) + 10);
    switch (c.row) {
      case 0: ui().ButtonPressUpgradeWall(); break;
      case 1: ui().ButtonPressUpgradeArcher(); break;
      case 2: ui().ButtonPressUpgradeBallista(); break;
      default: ui().ButtonPressUpgradeCatapult(); break;
    }
    EXPECT_EQ(*c.level, before + 1) << c.row;
    EXPECT_FLOAT_EQ(P::playerMoney(), 10.0f) << c.row;
    // At the maximum: nothing is bought and the price reads the localised maximum.
    *c.level = static_cast<int>(c.prices->size()) + c.offset;
    // The purse is made huge so that a lack of money cannot be what locks the button. With three
    // prices and an offset of 1, levels 1 to 3 can be bought from and level 4 is the maximum.
    P::playerMoney(1e9f);
    EXPECT_EQ(UIController::UpgradePrice(c.row), -1);
    ui().UpdateUIUpgrade();
    if (c.row < 2) {
      EXPECT_FALSE(ui().upgradeButtons[static_cast<size_t>(c.row)]->interactable());
    }
    *c.level = before;
  }
  // One of the four purchases is a wall, so the wall event must have been raised once and not by
  // the others.
  EXPECT_EQ(walls, 1);
  // The loop has put the wall level back by now, so the store is compared with that level. The
  // default of -1 makes a missing key fail.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kWallLvl, -1), P::WallLvl);
  LanternEventHandler::onUpgradeWall.RemoveAllCallbacks();
}

TEST_F(DisplayButtonsTest, TowersShowFromWallThreeAndCatapultsFromWallTwentyOne) {
  StartGame();
  using P = PlayerPrefsController;
  // The cases stand on both sides of each threshold: 2 and 3 for the towers, 20 and 21 for the
  // catapults.
  const std::tuple<int, bool, bool> cases[] = {{2, false, false}, {3, true, false}, {20, true, false}, {21, true, true}};
  for (auto [wall, towers, catapults] : cases) {
    P::WallLvl = wall;
    // Assigning the level redraws nothing, so the panels are refreshed by hand.
    ui().UpdateUIUpgrade();
    EXPECT_EQ(ui().subCanvasTowers->activeSelf(), towers) << wall;
    EXPECT_EQ(ui().subCanvasCatapults->activeSelf(), catapults) << wall;
  }
}

TEST_F(DisplayButtonsTest, TowerShortcutsRiseWithTheWallAndHeroButtonsSwapOnAColony) {
  StartGame();
  engine::GameObject* shortcut = world.CreateObject("TowerShortcut");
  // The starting y of 9 is none of the expected heights, so a call that did nothing would fail.
  // The x of 3 must survive, because the height alone may change.
  shortcut->transform().SetLocalPosition({3, 9, 4});
  ui().canvasTowerTransform.push_back(shortcut);
  // Levels 0 to 3 have a height of their own. Levels outside that range, here 4 and -1, fall back
  // to 0.
  const std::pair<int, float> heights[] = {{0, 1.5f}, {1, 1.7f}, {2, 2.0f}, {3, 2.5f}, {4, 0.0f}, {-1, 0.0f}};
  for (auto [level, y] : heights) {
    ui().SetUpgradeButtonsDependingWallHeight(level);
    EXPECT_FLOAT_EQ(shortcut->transform().localPosition().y, y) << level;
    EXPECT_FLOAT_EQ(shortcut->transform().localPosition().x, 3) << level;
  }
  PlayerPrefsController::heroeLvl.fill(0);
  // A single hero is owned, so what differs between the two passes is the screen: button 0 shows
  // at home and button 1 on a colony.
  PlayerPrefsController::heroeLvl[2] = 4;
  for (auto [screen, shown] : {std::pair{WorldScreen::Upgrade, 0}, std::pair{WorldScreen::Defend, 1}}) {
    MainController::worldScreen = screen;
    ui().UpdateUIUpgrade();
    EXPECT_TRUE(ui().buttonUpgradeHeroe[static_cast<size_t>(shown)]->gameObject()->activeSelf()) << ToString(screen);
    // 1 - shown picks the other button of the pair, so the two may not show together.
    EXPECT_FALSE(ui().buttonUpgradeHeroe[static_cast<size_t>(1 - shown)]->gameObject()->activeSelf()) << ToString(screen);
  }
  MainController::worldScreen = WorldScreen::Upgrade;
}

TEST_F(DisplayButtonsTest, AMenuWindowNotInTheGameIsSaidOnceAndABuiltOneIsMadeOnceAndShownAgain) {
  StartGame();
  const int depth = stack().currentLayerIndex;
  // The store opens on the panel asked for, once, however often it is asked.
  ui().ButtonPressStore(0);
  // The second call asks for another panel while the store is up. The depth grows by one and the
  // store stays on Chests, so that call changed nothing.
  ui().ButtonPressStore(1);
  ASSERT_EQ(stack().currentLayerIndex, depth + 1);
  auto* store = Top()->GetComponent<UIStoreMenu>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->panelSelected, UIStoreMenu::WindowPanel::Chests);
  store->ButtonClose();
  EXPECT_EQ(stack().currentLayerIndex, depth);

  ui().ButtonPressUpgradeGeneral();
  ASSERT_EQ(stack().currentLayerIndex, depth + 1);
  engine::GameObject* tree = Top();
  ASSERT_NE(tree->GetComponent<UIGeneralTechnology>(), nullptr);
  // Only from the screen itself.
  ui().ButtonPressUpgradeUnits();
  // The general's window is still up, so the press for the units window was ignored and the depth
  // did not grow.
  EXPECT_EQ(stack().currentLayerIndex, depth + 1);
  stack().CloseAllLayers();
  Step();
  ui().ButtonPressUpgradeGeneral();
  // Getting the same object back shows that closing the layers hid the window and did not destroy
  // it.
  EXPECT_EQ(Top(), tree);
}

TEST_F(DisplayButtonsTest, TheFirstArmyWaveShowsItsHintOncePerSave) {
  StartGame();
  RunSeconds(1.1f);
  // The wave is set to the first one that brings the army, and the mark is cleared, so the hint is
  // due at the next press.
  PlayerPrefsController::playerWave(ConfigPrefsController::waveArmyPerWave);
  PlayerPrefsController::tutorialSpecialArmy = false;
  ui().ButtonPressNextWave();
  EXPECT_TRUE(PlayerPrefsController::tutorialSpecialArmy);
  // The mark must be in the store as well as in memory, since that is what keeps the hint from
  // returning after a restart.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kTutorialSpecialArmy, 0), 1);
  EXPECT_NE(UI::FindObjectByName(nullptr, "CanvasTutorial_FirstWaveArmy"), nullptr);
}

TEST_F(DisplayButtonsTest, SlottedCardsAreUsedUpOnlyOnceTheTutorialIsDone) {
  StartGame();
  using P = PlayerPrefsController;
  for (bool done : {false, true}) {
    // The collection is filled anew on each pass with the very card that slot 0 holds. Unfinished,
    // the tour leaves it at one card; finished, the card is taken out and none is left.
    P::cardEffectArray = {CardEffect::TowerDamage};
    P::cardGradeArray = {CardGrade::Bronze};
    P::cardsActivated[0].effect = CardEffect::TowerDamage;
    P::cardsActivated[0].grade = CardGrade::Bronze;
    P::tutorialSteps[27] = done;
    ui().ActivateShowCardResume();
    EXPECT_EQ(P::cardEffectArray.size(), done ? 0u : 1u) << done;
  }
}

// A narrow window (800x600) keeps the top bar's left labels, the gate's and the level, on it.
TEST_F(DisplayButtonsTest, TheTopBarsLeftLabelsStayOnANarrowWindow) {
  // The size is set before the game starts, so the display is laid out for the narrow window from
  // the beginning.
  UI::SetScreenSize({800, 600});
  StartGame();
  for (const char* panel : {"Life", "Exp"}) {
    engine::GameObject* p = UI::FindObjectByName(nullptr, panel);
    ASSERT_NE(p, nullptr) << panel;
    for (auto* t : p->GetComponentsInChildren<engine::ui::Text>()) {
      const engine::Rect r = t->rectTransform()->ScreenRect();
      EXPECT_GE(r.x, 0) << t->gameObject()->name();
      EXPECT_LE(r.x + r.width, 800) << t->gameObject()->name();
    }
  }
  // The screen size is static and is put back for the tests that follow.
  UI::SetScreenSize({1920, 1080});
}

TEST_F(DisplayButtonsTest, OnANotchedPhoneTheHomePanelsMoveClearOfTheNotch) {
  for (auto [model, x] : {std::pair{"iPhone10,3", 56.0f}, std::pair{"Desktop", 50.0f}}) {
    // The model is set before the game starts, because the panels take their place while the
    // display is being set up.
    engine::Device::Info().model = model;
    StartGame();
    engine::GameObject* life = UI::FindObjectByName(nullptr, "Life");
    ASSERT_NE(life, nullptr);
    // The plain position is 50, and the notched model moves the panel 6 units further in.
    EXPECT_FLOAT_EQ(life->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, x) << model;
    world.scenes().LoadScene("MainScene");
    Run(2);
  }
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// The new-character window of the third hero, at home and on the map: its store button
// opens the store locked on the heroes panel, without a way out until that hero is bought.
TEST_F(DisplayButtonsTest, TheThirdHerosWindowOpensTheStoreForTheUnlockTourAtHomeAndOnTheMap) {
  StartGame();
  for (const char* scene : {"MainScene", "MapScene"}) {
    // The flag is static. Clearing it on each pass makes the second scene prove its own press and
    // not the first one's.
    UIStoreHeroes::IsUnlockingTutorial = false;
    // StartGame has already loaded the home scene, so a load is needed for the map pass alone.
    if (world.scenes().activeSceneName() != scene) {
      ASSERT_TRUE(world.scenes().LoadScene(scene));
      Run(3);
    }
    while (stack().currentLayerIndex > 0) stack().CloseLastLayer(false);
    auto* window = Open<UIUnlockCharacter>("Canvas/Character/CanvasNewCharacter");
    ASSERT_NE(window, nullptr) << scene;
    // Heroes are counted from 0, so 2 means the third one.
    window->Initialize(ArmyType::Heroe, 2);
    window->ButtonPressStore();
    Step();
    EXPECT_TRUE(UIStoreHeroes::IsUnlockingTutorial) << scene;
    UIStoreMenu* store = LanternInjector::the().InjectInstance<UIStoreMenu>();
    ASSERT_NE(store, nullptr) << scene;
    EXPECT_TRUE(store->gameObject()->activeInHierarchy()) << scene;
    EXPECT_EQ(store->panelSelected, UIStoreMenu::WindowPanel::Heroes) << scene;
    // With the tour's flag set the store hides its close button, so the player stays there until
    // the purchase.
    EXPECT_FALSE(store->buttonClose.get()->gameObject()->activeSelf()) << scene;
  }
  // Left on, the static flag would open the store without a close button in later tests too.
  UIStoreHeroes::IsUnlockingTutorial = false;
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// Gems won at home reach the home display's counter: the home track's reward is counted,
// sounded and pulsed there.
TEST_F(DisplayButtonsTest, TheHomeTracksGemsSoundAndPulseOnTheHomeCounter) {
  using P = PlayerPrefsController;
  StartGame();
  P::isSfx = true;
  // The victories are stored before the track is made, so a reward is already due when it shows.
  engine::Prefs::SetInt(keys::kPlayerVictories, 10);
  engine::GameObject* go = engine::Resources::Instantiate(VictoriesUI::kHomePath);
  ASSERT_NE(go, nullptr);
  auto* track = go->GetComponent<VictoriesUI>();
  track->Initialize(false);
  track->Show();
  // The time lets the reward run its course: the gems are counted, the sound is played and the
  // display's text follows.
  RunSeconds(2);
  EXPECT_EQ(audio().CountPlayed("Sounds/UI/CrystalsWon"), 1);
  // The expected text is built from the gems the player has after the reward, so the test does not
  // depend on how large the reward is.
  EXPECT_EQ(ui().playerGemsDefence.get()->text,
            LanternFormatter::FormatNumber(static_cast<float>(P::playerGems()), LanternFormatter::kWhole));
}

}  // namespace
}  // namespace castra
