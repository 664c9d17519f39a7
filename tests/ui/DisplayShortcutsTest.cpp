// The display's card slots on the battle set-ups, its highlights and marks, the colony's
// shortcuts over the field, segmented bars, the bank button's first press, the menu
// buttons' income guard and the tutorial's glows on the display's controls.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "interface/UIGenericDialog.h"
#include "map/CardPanelsUI.h"
#include "map/CardsController.h"
#include "map/UIStoreMenu.h"
#include "battle/HeroUnitData.h"
#include "map/UICardSelectionMenu.h"
#include "progression/UIIncomeColonies.h"
#include "services/LanternEngineAnalitics.h"
#include "state/PrefsKeys.h"
#include "tavern/TavernCompletedUI.h"
#include "tavern/TavernController.h"
#include "tavern/TavernWorldIcon.h"
#include "battle/BattleTags.h"
#include "battle/Touch_Battle.h"
#include "engine/Camera.h"
#include "progression/BankController.h"
#include "progression/UIBankIcon.h"
#include "services/FakeTimeRetriever.h"
#include "tavern/TutorialController.h"
#include "tavern/UIWindowTutorial.h"
#include "ui/UIController.h"
#include "ui/WindowFixture.h"

namespace castra {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;
using P = PlayerPrefsController;

// The tests here often set the screen before StartGame, because what the display builds, such as
// the card bar, depends on the screen it starts on.
class DisplayShortcutsTest : public test::WindowFixture {
 protected:
  // The screen and the selected cards are static, so both are cleared after each test, even one
  // that stopped at a failed ASSERT.
  ~DisplayShortcutsTest() override {
    MainController::worldScreen = WorldScreen::Upgrade;
    CardsController::ClearSelectedCards();
  }
  UIController& ui() { return *LanternInjector::the().InjectInstance<UIController>(); }
  // The reference must not be empty: it is followed without a check.
  static RectTransform* Rect(const engine::Ref<GameObject>& g) { return g->GetComponent<RectTransform>(); }
};

TEST_F(DisplayShortcutsTest, TheSetUpScreensAwayFromHomeGetTheCardBarAndPinTheirPanels) {
  struct Case {
    WorldScreen screen;
    Vec2 warcryPoint, warcryPosition;
  };
  for (const Case& c : {Case{WorldScreen::Attack, {0, 1}, {0, -150}}, Case{WorldScreen::Defend, {1, 1}, {-35, -120}}}) {
    // The screen is chosen before the game starts. Setting it afterwards would be too late for the
    // card bar, which is made during the start.
    MainController::worldScreen = c.screen;
    StartGame();
    UIController& u = ui();
    ASSERT_NE(u.cardSelectionUI.get(), nullptr) << ToString(c.screen);
    EXPECT_EQ(LanternInjector::the().InjectInstance<CardPanelsUI>(), u.cardSelectionUI.get());
    // The extra parentheses are needed because the commas inside the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ(Rect(u.transformLife)->pivot(), (Vec2{1, 1}));
    EXPECT_EQ(Rect(u.transformLife)->anchoredPosition(), (Vec2{-10, -5}));
    EXPECT_EQ(Rect(u.transformMoney_Attack)->anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(Rect(u.transformMoney_Attack)->anchoredPosition(), (Vec2{10, 0}));
    // The war cry panel is the one whose place depends on the screen, so its anchor and position
    // come from the table while the others are fixed values.
    EXPECT_EQ(Rect(u.transformWarcry)->anchorMax(), c.warcryPoint) << ToString(c.screen);
    EXPECT_EQ(Rect(u.transformWarcry)->anchoredPosition(), c.warcryPosition) << ToString(c.screen);
    EXPECT_EQ(Rect(u.transformOptionsBattle)->anchoredPosition(), (Vec2{135, 0}));
    EXPECT_FLOAT_EQ(u.transformOptionsBattle->transform().localScale().x, 1.2f);
    EXPECT_FALSE(u.transformExp->activeSelf());
  }
  // The same start on the home screen is the counter-check: no card bar may be made there.
  MainController::worldScreen = WorldScreen::Upgrade;
  StartGame();
  EXPECT_EQ(ui().cardSelectionUI.get(), nullptr);
}

TEST_F(DisplayShortcutsTest, TheCardBarSlidesInAfterTheCameraOpensThePickerAndBecomesTheSummaryAtTheStart) {
  MainController::worldScreen = WorldScreen::Attack;
  // The tour is left unfinished at the start, which the first ShowLevelUI call below depends on.
  StartGame(false);
  CardPanelsUI* bar = ui().cardSelectionUI.get();
  ASSERT_NE(bar, nullptr);
  // The drawn card is marked before both calls, so what differs between them is the tour's flags
  // alone.
  P::cardWasDrawed(true);
  ui().ShowLevelUI();
  EXPECT_FALSE(bar->cardAnimationInited);  // not during the tutorial
  P::tutorialSteps.fill(true);
  ui().ShowLevelUI();
  EXPECT_TRUE(bar->cardAnimationInited);

  // The slot's button goes through the display to the picker for that slot.
  ASSERT_TRUE(engine::ui::UI::Tap(bar->buttonCardSelector[0]->gameObject()));
  Step();
  auto* picker = Top()->GetComponent<UICardSelectionMenu>();
  ASSERT_NE(picker, nullptr);
  // The slot's number has to travel from the bar's button through the display to the picker.
  EXPECT_EQ(picker->selectedSlot, 0);
  stack().CloseAllLayers();
  Step();

  // The card goes into the collection as well as into the slot, because starting the invasion
  // removes the slotted card from the collection.
  CardsController::AddToCollection(CardBase(CardEffect::MeleeDamage, CardGrade::Bronze));
  P::cardsActivated[0] = CardBase(CardEffect::MeleeDamage, CardGrade::Bronze);
  bar->UpdateSelectedCards();
  ui().ButtonPressStartInvasion();
  EXPECT_EQ(MainController::worldScreen, WorldScreen::AttackStarted);
  EXPECT_TRUE(P::cardEffectArray.empty());  // used up
  // The bar changes by animation. After this time the summary must have reached its resting place,
  // and the slot may no longer be pressed.
  RunSeconds(1.5f);
  EXPECT_FLOAT_EQ(bar->transformCardResume[0]->anchoredPosition().x, 10);
  EXPECT_FALSE(bar->buttonCardSelector[0]->interactable());
}

TEST_F(DisplayShortcutsTest, OneHighlightAtATimeAndTheBanksOnlyWhileItHasNothingToPay) {
  StartGame();
  // Two plain objects stand in for controls, which shows that the display remembers whichever
  // object was lit last and puts it out before it lights another.
  GameObject* a = world.CreateObject("HighlightA");
  GameObject* b = world.CreateObject("HighlightB");
  ui().HighlightSelectedButton(a);
  EXPECT_TRUE(a->activeSelf());
  ui().HighlightSelectedButton(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  ui().TryClearHighlight();
  EXPECT_FALSE(b->activeSelf());
  // A null target is allowed: nothing is lit and nothing is remembered.
  ui().HighlightSelectedButton(nullptr);
  EXPECT_EQ(ui().previousHighlightedElement(), nullptr);
  // Without server time the bank is not ready: its button may be pointed at.
  ui().TryHighlightBankButton(a);
  EXPECT_TRUE(a->activeSelf());

  // The first press with nothing to collect: the tutorial mark is spent, the dialog says
  // why, and closing it clears the highlight.
  ui().ButtonPressUpgradeBank();
  // The mark is spent although nothing was collected, so the press itself is what counts.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kTutorialBank, 0), 1);
  auto* dialog = Top()->GetComponent<UIGenericDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->ButtonClose();
  EXPECT_FALSE(a->activeSelf());

  // The tavern's icon marks itself while its dialog is up.
  Step();
  auto* icon = engine::Resources::Instantiate("Tavern/Tavern")->GetComponent<TavernWorldIcon>();
  Step();
  icon->OpenMissionUI();
  // The icon's glow is registered as the display's current highlight, so closing the dialog puts
  // it out the same way as a button's.
  ASSERT_EQ(ui().previousHighlightedElement(), icon->selectedGlow.get());
  EXPECT_TRUE(icon->selectedGlow->activeSelf());
  auto* noTime = Top()->GetComponent<UIGenericDialog>();
  ASSERT_NE(noTime, nullptr);
  noTime->ButtonClose();
  EXPECT_FALSE(icon->selectedGlow->activeSelf());
}

TEST_F(DisplayShortcutsTest, MarksPulseOnlyWhileShownAndTheGemIconPulsesOnce) {
  StartGame();
  GameObject* units = ui().upgradeUnitsExclamation.get();
  // Untrained units and a huge purse mean that an upgrade can be bought, which is when the mark
  // shows.
  P::UnitsTechMelee.fill(0);
  P::playerMoney(1e9f);
  ui().UpdateExclamationUnits();
  EXPECT_TRUE(units->activeSelf());
  EXPECT_TRUE(engine::Tween::IsTweening(units));
  P::playerMoney(0);
  ui().UpdateExclamationUnits();
  EXPECT_FALSE(units->activeSelf());
  EXPECT_FALSE(engine::Tween::IsTweening(units));
  // Stopping the pulse must also restore the scale. Otherwise the mark would come back at whatever
  // size the pulse had reached.
  EXPECT_FLOAT_EQ(units->transform().localScale().x, 1);

  GameObject* gem = ui().transformGemDefence.get();
  ui().UpdateUIGems(true);
  // Half a second in, the icon is well above its normal size. After 1.2 seconds in all the pulse
  // is over and the icon is back at 1, so it ran once and does not loop.
  RunSeconds(0.5f);
  EXPECT_GT(gem->transform().localScale().x, 1.3f);
  RunSeconds(0.7f);
  EXPECT_FALSE(engine::Tween::IsTweening(gem));
  EXPECT_NEAR(gem->transform().localScale().x, 1, 1e-3);
}

TEST_F(DisplayShortcutsTest, AColonysSetUpPlacesTheShortcutsOverItsField) {
  MainController::worldScreen = WorldScreen::Defend;
  StartGame();
  ui().UpdateUIUpgrade();
  struct Case {
    GameObject* placed;
    GameObject* turned;
    // x and y are compared with the anchored position, while z is compared with the transform's
    // local position.
    engine::Vec3 at;
  };
  const Case cases[] = {{ui().buttonTransformUpgradeTower[0].get(), ui().buttonTransformMainUpgradeTower[0].get(), {96.5f, -58.7f, 246.3f}},
                        {ui().buttonTransformUpgradeTower[4].get(), ui().buttonTransformMainUpgradeTower[4].get(), {590.5f, -4.6f, 688.7f}},
                        {ui().buttonTransformUpgradeCatapult[1].get(), ui().buttonTransformMainUpgradeCatapult[1].get(), {181, -43.4f, 100}},
                        {ui().buttonTransformUpgradeHeroe[0].get(), ui().buttonTransformMainUpgradeHeroe[0].get(), {34, 0, 50}}};
  for (const Case& c : cases) {
    ASSERT_NE(c.placed, nullptr);
    const Vec2 p = c.placed->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(p.x, c.at.x, 1e-3);
    EXPECT_NEAR(p.y, c.at.y, 1e-3);
    EXPECT_NEAR(c.placed->transform().localPosition().z, c.at.z, 1e-3);
    // The turn sits on a separate object from the position, so moving a shortcut leaves its 20
    // degrees alone.
    EXPECT_NEAR(c.turned->transform().localEulerAngles().y, 20, 1e-3);
  }
}

TEST_F(DisplayShortcutsTest, SeparatorsCutTheBarEvenlyBehindItsFillAndAreMadeAnewOnARedraw) {
  StartGame();
  // A small 4 by 10 mark is registered under a path of its own, so the sizes checked below come
  // from known numbers.
  engine::Resources::RegisterFactory("Test/Separator", [](GameObject* parent) {
    return engine::ui::UIBuilder::CreateRect("Mark", parent, {4, 10})->gameObject();
  });
  GameObject* bar = engine::ui::UIBuilder::CreateRect("Bar", nullptr, {300, 40})->gameObject();
  engine::ui::UIBuilder::CreateImage("Fill", bar, {300, 40});
  // Four segments need three separators. On a bar 300 wide they stand 300 / 4 = 75 apart, at -75,
  // 0 and 75 from the middle.
  EXPECT_EQ(UIController::SetProgressBarSeparators(bar, 4, "Test/Separator", 1.5f), 3);
  ASSERT_EQ(bar->children().size(), 4u);
  // The set ignores the order in which the marks were made, and two marks on one spot would leave
  // it too small.
  std::set<float> xs;
  for (int i = 0; i < 3; ++i) {
    auto* rt = bar->children()[static_cast<size_t>(i)]->GetComponent<RectTransform>();
    xs.insert(rt->anchoredPosition().x);
    // The height follows the bar, 40 * 1.5 = 60, while the width stays that of the mark.
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 60);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 4);
  }
  EXPECT_EQ(xs, (std::set<float>{-75, 0, 75}));
  // The fill must remain the last child, because later children are drawn over earlier ones.
  EXPECT_EQ(bar->children().back()->name(), "Fill");
  EXPECT_EQ(UIController::SetProgressBarSeparators(bar, 2, "Test/Separator", 1), 1);
  // The three old marks are gone: one new mark and the fill make two children. A single segment
  // below needs no mark, so the fill stays alone.
  EXPECT_EQ(bar->children().size(), 2u);
  EXPECT_EQ(UIController::SetProgressBarSeparators(bar, 1, "Test/Separator", 1), 0);
  EXPECT_EQ(bar->children().size(), 1u);
}

TEST_F(DisplayShortcutsTest, MenuButtonsKeepTheColoniesIncomePaying) {
  StartGame();
  auto* income = LanternInjector::the().InjectInstance<UIIncomeColonies>();
  ASSERT_NE(income, nullptr);
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"generals", [&] { ui().ButtonPressUpgradeGeneral(); }},
      {"units", [&] { ui().ButtonPressUpgradeUnits(); }},
      {"store", [&] { ui().ButtonPressStore(0); }},
      {"inventory", [&] { ui().ButtonPressInventory(); }},
      {"card slot", [&] { ui().ButtonPressCardsActivation(0); }}};
  for (const auto& [name, press] : presses) {
    // A value other than 0 is planted before each press, so reading 0 afterwards shows that this
    // very button reset it.
    income->timeHackLimit = 5000;
    press();
    EXPECT_EQ(income->timeHackLimit, 0) << name;
    // The windows are closed between presses, because some buttons answer only from the screen
    // itself.
    stack().CloseAllLayers();
    Run(2);
  }
}

TEST_F(DisplayShortcutsTest, TheStoreButtonRecordsTheScreenItWasOpenedFrom) {
  StartGame();
  using C = AnalyticCartType;
  // The order of the rows matters. A running wave sets no type of its own, so the second row
  // expects the one the first row left behind.
  const std::pair<WorldScreen, C> cases[] = {{WorldScreen::Defend, C::SHOP_DEFENCE},
                                             {WorldScreen::UpgradeStarted, C::SHOP_DEFENCE},  // kept
                                             {WorldScreen::Attack, C::SHOP_INVASION},
                                             {WorldScreen::Upgrade, C::SHOP_MAIN}};
  for (auto [screen, cart] : cases) {
    MainController::worldScreen = screen;
    ui().ButtonPressStore(0);
    EXPECT_EQ(LanternEngineAnalitics::cartType, cart) << ToString(screen);
    stack().CloseAllLayers();
    Run(2);
  }
}

TEST_F(DisplayShortcutsTest, AHeroBoughtInTheStoreGetsItsShortcut) {
  StartGame();
  P::heroeLvl.fill(0);
  // The redraw hides the shortcut first, so that its return can be put down to the purchase.
  ui().UpdateUIUpgrade();
  engine::GameObject* first = ui().buttonUpgradeHeroe[0]->gameObject();
  EXPECT_FALSE(first->activeSelf());
  UIStoreMenu* store = UIStoreMenu::OpenStore(static_cast<int>(UIStoreMenu::WindowPanel::Heroes));
  ASSERT_NE(store, nullptr);
  auto heroes = ConfigHeroesData::Load();
  // The hero list counts from 0 while the enum value is one higher, hence the subtraction.
  const HeroUnitData* hero = heroes->Hero(static_cast<int>(HeroeType::Gladiator) - 1);
  ASSERT_NE(hero, nullptr);
  P::playerGems(10000);
  store->BuyHero(*hero);
  // The test does not redraw the display after the purchase, so buying the hero has to do it.
  EXPECT_TRUE(first->activeSelf());
}

TEST_F(DisplayShortcutsTest, TheInventoryIsMadeAnewOnEveryPress) {
  StartGame();
  const int depth = stack().currentLayerIndex;
  // The second round shows that a closed inventory leaves nothing behind that keeps the next press
  // from opening it at the same depth.
  for (int i = 0; i < 2; ++i) {
    ui().ButtonPressInventory();
    Run(2);
    EXPECT_EQ(stack().currentLayerIndex, depth + 1) << i;
    stack().CloseAllLayers();
    Run(2);
  }
}

TEST_F(DisplayShortcutsTest, TheTutorialLightsTheDisplaysControls) {
  StartGame(false);
  auto* tutorial = LanternInjector::the().InjectInstance<TutorialController>();
  ASSERT_NE(tutorial, nullptr);
  // These are the glow slots that must be filled from the display's own controls. Slots 6 to 9 are
  // not expected here.
  for (int k : {0, 1, 2, 3, 4, 5, 10, 11, 12}) EXPECT_NE(tutorial->glows[static_cast<size_t>(k)].get(), nullptr) << k;
  // The welcome hides the home; closing it brings the next-wave button back, glowing.
  GameObject* wave = tutorial->butttonWave.get();
  ASSERT_NE(wave, nullptr);
  EXPECT_FALSE(wave->activeSelf());
  EXPECT_FALSE(tutorial->menuUpgrades->activeSelf());
  auto* welcome = world.FindObjectOfType<UIWindowTutorial>();
  ASSERT_NE(welcome, nullptr);
  // Closing the welcome moves the tour on to step 1, which shows the wave button and lights glow
  // 0.
  welcome->ButtonPressCloseWindow();
  Run(2);
  EXPECT_TRUE(wave->activeSelf());
  EXPECT_TRUE(tutorial->glows[0]->enabled());
  stack().CloseAllLayers();
  Run(2);
  // Step 5: the first of the two purchases points at the other one.
  for (size_t i = 0; i < 5; ++i) P::tutorialSteps[i] = true;
  // With flags 0 to 4 set, the index worked out from the flags is 5, the step that asks for the
  // two purchases.
  ASSERT_EQ(TutorialController::ActualIndexFromStore(), 5);
  P::WallLvl = 0;
  P::ArchersLvl = 0;
  // The money covers both purchases, so the glows depend on what has been bought and not on what
  // can be afforded.
  P::playerMoney(1e9f);
  ui().ButtonPressUpgradeWall();
  // After the wall, glow 1 goes out and glow 2 stays lit for the archers. The second purchase then
  // completes the step, and the index becomes 6.
  EXPECT_TRUE(tutorial->glows[2]->enabled());
  EXPECT_FALSE(tutorial->glows[1]->enabled());
  ui().ButtonPressUpgradeArcher();
  EXPECT_EQ(TutorialController::ActualIndexFromStore(), 6);
  // The steps that send the player to a menu show its button on the screen.
  for (auto [step, button] : {std::pair{7, tutorial->butttonTech.get()}, std::pair{12, tutorial->butttonGeneral.get()},
                              std::pair{19, tutorial->butttonMap.get()}}) {
    tutorial->ActivateStep(step);
    // The whole chain of parents must be active. A button whose own flag is on would still be out
    // of sight under a hidden menu.
    EXPECT_TRUE(button->activeInHierarchy()) << step;
  }
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// The home camera turns to what the player is pointed at, through the battle camera's own
// pan (which the camera's edges then hold inside the field): the new bank, and a tavern with
// a new mission. Closing the completed tavern's window clears the highlight its tap lit.
TEST_F(DisplayShortcutsTest, TheBankAndTheTavernTurnTheHomeCameraAndTheCompletedTavernClearsItsHighlight) {
  StartGame();
  engine::GameObject* services = world.CreateObject("Time");
  services->SetDontDestroyOnLoad(true);
  auto* time = services->AddComponent<FakeTimeRetriever>();
  // The fake is registered under the interface the game asks for, so the bank and the tavern get
  // their time from it.
  LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(time);
  time->Answer(1.7e9);
  auto* camera = engine::Camera::FindWithTag(tags::kCameraDefence);
  ASSERT_NE(camera, nullptr);
  auto* touch = LanternInjector::the().InjectInstance<Touch_Battle>();
  ASSERT_NE(touch, nullptr);

  auto* bank = world.FindObjectOfType<UIBankIcon>(true);
  ASSERT_NE(bank, nullptr);
  engine::Prefs::SetInt(keys::kTutorialBank, 0);
  BankController::rewardCalculated = true;
  // Running tweens are cancelled first, so a tween seen afterwards can come from the bank's call
  // alone.
  engine::Tween::CancelAll(camera->gameObject());
  bank->CheckTutorialGlow();
  EXPECT_TRUE(engine::Tween::IsTweening(camera->gameObject()));
  RunSeconds(1);

  auto* icon = engine::Resources::Instantiate("Tavern/Tavern")->GetComponent<TavernWorldIcon>();
  Step();
  // The finished weeklies and the claimed reward make the icon open the completed window and not
  // the mission list.
  TavernController::weekliesCompleted(3);
  TavernController::hasClaimedReward(1);
  icon->OpenMissionUI();
  Step();
  auto* done = world.FindObjectOfType<TavernCompletedUI>();
  ASSERT_NE(done, nullptr);
  ASSERT_TRUE(icon->selectedGlow->activeSelf());
  done->Close();
  EXPECT_FALSE(icon->selectedGlow->activeSelf());

  // The tavern's pan is the battle camera's: it goes with it.
  engine::Tween::CancelAll(camera->gameObject());
  // The request to move is set by hand, and TryMoveToIcon then acts on it.
  TavernController::moveToIcon(true);
  icon->TryMoveToIcon();
  EXPECT_TRUE(engine::Tween::IsTweening(camera->gameObject()));
  // The pan belongs to the battle camera's component, so destroying that component must stop the
  // tween and not leave the camera moving by itself.
  world.DestroyImmediate(touch);
  EXPECT_FALSE(engine::Tween::IsTweening(camera->gameObject()));
  // The bank's flag and the injector's entry outlive the test, so both are undone here.
  BankController::rewardCalculated = false;
  LanternInjector::the().RemoveObject<ILanternEngineTimeRetriever>();
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// The inventory and a card slot open over the window that is up instead of closing it.
TEST_F(DisplayShortcutsTest, TheInventoryAndACardSlotOpenOverTheWindowThatIsUp) {
  StartGame();
  for (const auto& [what, press] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"inventory", [&] { ui().ButtonPressInventory(); }}, {"card slot", [&] { ui().ButtonPressCardsActivation(0); }}}) {
    // Each pass starts from the bare screen, because the units window opens from there and must be
    // the first layer.
    stack().CloseAllLayers();
    Run(2);
    ui().ButtonPressUpgradeUnits();
    Run(2);
    ASSERT_EQ(stack().currentLayerIndex, 1) << what;
    engine::GameObject* units = Top();
    press();
    Run(2);
    EXPECT_EQ(stack().currentLayerIndex, 2) << what;
    // The depth alone would not tell whether the lower window was hidden, so its visibility is
    // checked as well.
    EXPECT_TRUE(units->activeInHierarchy()) << what;
  }
  stack().CloseAllLayers();
}

}  // namespace
}  // namespace castra
