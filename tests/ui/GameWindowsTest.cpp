// The display's windows as the running game builds them: every one opens from its path
// onto the window stack; the pause window's buttons by screen and tutorial; the exit
// confirmations and the experience reset.
#include <gtest/gtest.h>

#include "engine/Links.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/MainScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "interface/TimeController.h"
#include "state/PrefsKeys.h"
#include "ui/UIWindowCloud.h"
#include "ui/UIWindowExit.h"
#include "ui/UIController.h"
#include "ui/UIWindowPause.h"
#include "ui/UIWindowResetXP.h"
#include "ui/WindowFixture.h"

namespace castra {
namespace {

using engine::ui::Button;

// Both helpers search below the root they are given, so a test can ask about one window while
// others stay open beneath it.
class GameWindowsTest : public test::WindowFixture {
 protected:
  // A missing object counts as hidden, the same as an inactive one. The flag read is the object's
  // own.
  bool Shown(engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine::ui::UI::FindObjectByName(root, name);
    return go && go->activeSelf();
  }
  // The tests use the result unchecked, so the name must exist in the window.
  Button* ButtonIn(engine::GameObject* root, const char* name) { return engine::ui::UI::FindByName<Button>(root, name); }
};

TEST_F(GameWindowsTest, EveryWindowOpensFromItsPathOntoTheStack) {
  StartGame();
  const char* paths[] = {UIWindowPause::PATH, UIWindowExit::PATH_GAME, UIWindowExit::PATH_WAVE, UIWindowExit::PATH_BATTLE,
                         UIWindowResetXP::PATH, UIWindowCloud::PATH_MENU, UIWindowCloud::PATH_PROMPT_LOAD,
                         UIWindowCloud::PATH_PROMPT_SAVE, UIWindowCloud::PATH_PROMPT_RESET,
                         UIWindowCloud::PATH_CONFIRM_RESET, UIWindowCloud::PATH_BAR_LOADING, UIWindowCloud::PATH_BAR_SAVING,
                         UIWindowCloud::PATH_RESULT_LOAD_OK, UIWindowCloud::PATH_RESULT_SAVE_OK,
                         UIWindowCloud::PATH_RESULT_RESET, UIWindowCloud::PATH_RESULT_ERROR,
                         UIWindowCloud::PATH_RESULT_ERROR_EXIST};
  // Read once before the loop, so a layer left behind by one window also breaks the depth check of
  // the next path.
  const int depth = stack().currentLayerIndex;
  for (const char* path : paths) {
    // Instantiating is the whole opening: the test pushes nothing itself, yet the window must be
    // on top, one layer higher, before a frame has run.
    engine::GameObject* go = engine::Resources::Instantiate(path);
    ASSERT_NE(go, nullptr) << path;
    EXPECT_TRUE(go->GetComponent<UIWindowPause>() || go->GetComponent<UIWindowExit>() ||
                go->GetComponent<UIWindowResetXP>() || go->GetComponent<UIWindowCloud>())
        << path;
    EXPECT_EQ(stack().currentLayerIndex, depth + 1) << path;
    EXPECT_EQ(Top(), go) << path;
    Step();
    // The frame before the close lets the window run through an update, and the frame after it
    // lets the removal finish before the next path opens.
    stack().CloseLayer(stack().currentLayerIndex, true);
    Step();
  }
  EXPECT_EQ(log.Errors(), 0u);
}

TEST_F(GameWindowsTest, PauseShowsTheExitOfItsScreenOnlyAndTheLanguageOnlyAtHomeAfterTheTutorial) {
  // The first four flags after tutorialDone are expected visibility; reset is whether that button
  // can be pressed.
  struct Case {
    WorldScreen screen;
    bool tutorialDone;
    bool game, wave, battle, language, reset;
  };
  // No row shows more than one exit. Upgrade after the tutorial has the game exit, the language
  // button and a live reset; in the tutorial the same screen keeps just the game exit, and a
  // started wave shows no exit at all.
  const Case cases[] = {
      {WorldScreen::Upgrade, true, true, false, false, true, true},
      {WorldScreen::UpgradeStarted, true, false, true, false, false, false},
      {WorldScreen::Attack, true, false, false, true, false, false},
      {WorldScreen::AttackStarted, true, false, false, true, false, false},
      {WorldScreen::DefendStarted, true, false, false, true, false, false},
      {WorldScreen::Upgrade, false, true, false, false, false, false},
      {WorldScreen::UpgradeStarted, false, false, false, false, false, false},
  };
  StartGame();
  for (const Case& c : cases) {
    // The screen and the tutorial flag are set before opening because the checks follow Open
    // without a frame between, so the buttons must already be settled when it returns.
    MainController::worldScreen = c.screen;
    PlayerPrefsController::tutorialSteps[26] = c.tutorialDone;
    auto* pause = Open<UIWindowPause>(UIWindowPause::PATH);
    ASSERT_NE(pause, nullptr);
    engine::GameObject* root = pause->gameObject();
    const std::string at = std::string(ToString(c.screen)) + (c.tutorialDone ? "" : " in the tutorial");
    EXPECT_EQ(Shown(root, "ButtonExitGame"), c.game) << at;
    EXPECT_EQ(Shown(root, "ButtonExitWave"), c.wave) << at;
    EXPECT_EQ(Shown(root, "ButtonExitBattle"), c.battle) << at;
    EXPECT_EQ(Shown(root, "ButtonLanguage"), c.language) << at;
    // The reset button has to be present in every row; what changes is whether it reacts.
    EXPECT_EQ(ButtonIn(root, "ButtonReset")->interactable(), c.reset) << at;
    // Resuming and running a frame removes this window, so the next row gets a newly opened one.
    pause->ButtonPressResume();
    Step();
  }
  // The screen is static and outlives the test, so it is put back to the home screen.
  MainController::worldScreen = WorldScreen::Upgrade;
}

TEST_F(GameWindowsTest, PauseFreezesResumeRestoresTheSpeedAndSigningInLightsTheServicesWithinAFrame) {
  StartGame();
  fake->signedIn = false;
  auto* time = LanternInjector::the().InjectInstance<TimeController>();
  time->SetFastSpeed();
  // The fast scale is read back instead of written as a number, so the check after resuming holds
  // for whatever factor the controller uses. It must be read before the pause sets the scale to 0.
  const float fast = engine::Time::timeScale();
  auto* pause = Open<UIWindowPause>(UIWindowPause::PATH);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Button* board = ButtonIn(pause->gameObject(), "ButtonLeaderboard");
  Button* reset = ButtonIn(pause->gameObject(), "ButtonReset");
  EXPECT_FALSE(board->interactable());
  EXPECT_FALSE(reset->interactable());
  // The cloud button of a signed-out player starts the sign-in.
  pause->ButtonPressCloud();
  EXPECT_EQ(fake->calls.back(), "LogIn");
  // The test flips the flag directly and tells the window nothing, so the buttons can light up
  // only if the window looks at the sign-in again during the next frame.
  fake->signedIn = true;
  Step();
  EXPECT_TRUE(board->interactable());
  EXPECT_TRUE(reset->interactable());
  EXPECT_TRUE(ButtonIn(pause->gameObject(), "ButtonAchievements")->interactable());
  EXPECT_EQ(LanternInjector::the().InjectInstance<UIWindowPause>(), pause);

  // Links open their address through the engine.
  engine::Links::Reset();
  pause->ButtonPressMoreGames();
  pause->ButtonPressInstagram();
  EXPECT_EQ(engine::Links::opened().size(), 2u);

  PressBack();  // the back key resumes
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), fast);
  EXPECT_TRUE(stack().onBaseLayer());
  Step();
  // The speed and the stack are restored by the back key, while the injector is asked a frame
  // later, once the window is gone.
  EXPECT_EQ(LanternInjector::the().InjectInstance<UIWindowPause>(), nullptr);
}

TEST_F(GameWindowsTest, SoundSwitchesAreSavedAndRedrawn) {
  StartGame();
  PlayerPrefsController::isSfx = true;
  PlayerPrefsController::isMusic = true;
  auto* pause = Open<UIWindowPause>(UIWindowPause::PATH);
  // Each switch is saved by its own press.
  pause->ButtonPressSfx();
  EXPECT_FALSE(PlayerPrefsController::isSfx);
  // The default of 1 is the opposite of the expected 0, so a key that was not written fails here.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsSfx, 1), 0);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsMusic, 1), 1);
  // Sprite 0 is the switched-on picture and sprite 1 the switched-off one.
  EXPECT_EQ(pause->imageSfx->sprite, pause->spriteSfx[1]);
  EXPECT_EQ(pause->imageMusic->sprite, pause->spriteMusic[0]);
  pause->ButtonPressMusic();
  EXPECT_FALSE(PlayerPrefsController::isMusic);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsMusic, 1), 0);
  // Saving the music switch must leave the stored sound switch at 0.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kIsSfx, 1), 0);
  EXPECT_EQ(pause->imageMusic->sprite, pause->spriteMusic[1]);
}

TEST_F(GameWindowsTest, NoAndTheBackKeyCloseOnlyTheExitWindowAndThePauseStaysFrozen) {
  StartGame();
  auto* pause = Open<UIWindowPause>(UIWindowPause::PATH);
  pause->ButtonPressExitGame();
  ASSERT_NE(Top()->GetComponent<UIWindowExit>(), nullptr);
  PressBack();
  EXPECT_EQ(Top(), pause->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  pause->ButtonPressExitGame();
  // The exit window is looked up again after each press of the exit button, since the earlier one
  // has been closed.
  Top()->GetComponent<UIWindowExit>()->ButtonPressNo();
  Step();
  EXPECT_EQ(Top(), pause->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(world.quitRequested());
  pause->ButtonPressExitGame();
  Top()->GetComponent<UIWindowExit>()->ButtonPressYesGame();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(GameWindowsTest, GivingUpAWaveLosesItAtNormalSpeedAndClosesEveryWindow) {
  StartGame();
  ASSERT_TRUE(StartNextHomeWave());
  RunSeconds(2);
  auto* time = LanternInjector::the().InjectInstance<TimeController>();
  time->SetFastSpeed();
  auto* pause = Open<UIWindowPause>(UIWindowPause::PATH);
  // Held as a Ref because the window is destroyed during the test: the Ref then reads null, where
  // a raw pointer would dangle.
  engine::Ref<engine::GameObject> pauseObject = pause->gameObject();
  pause->ButtonPressExitWave();
  auto* exit = Top()->GetComponent<UIWindowExit>();
  ASSERT_NE(exit, nullptr);
  exit->ButtonPressYesWave();
  // The scale was fast before the pause and 0 during it. Giving up restores neither but sets 1.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(stack().onBaseLayer());
  Step();
  EXPECT_EQ(pauseObject.get(), nullptr);
  EXPECT_FALSE(MainController::expectingFinishGame);
  // Until the loss runs, the battle's pause is gone: neither its button nor the back key
  // opens the pause over the defeat.
  auto* ui = LanternInjector::the().InjectInstance<UIController>();
  EXPECT_FALSE(ui->pauseEnabled());
  PressBack();
  EXPECT_EQ(world.FindObjectOfType<UIWindowPause>(), nullptr);
  // Three seconds outlast the delay, and the screen then changes from the started wave back to
  // home.
  RunSeconds(3);  // the loss runs 2 s later
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
}

TEST_F(GameWindowsTest, ResetPriceFollowsTheStoredLevelUpToTenAndNeedsTheGems) {
  StartGame();
  // Pairs of level and price. The price is half the level, rounded down, with the level held
  // between 0 and 10: 3 gives 1, 25 counts as 10 and gives 5, and -4 counts as 0.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {3, 1}, {10, 5}, {25, 5}, {-4, 0}};
  for (auto [level, price] : cases) EXPECT_EQ(UIWindowResetXP::PriceForLevel(level), price) << level;

  engine::Prefs::SetInt(keys::kPlayerLevel, 25);
  // Level 25 costs 5, so 4 gems are one short and the button must stay dead.
  PlayerPrefsController::playerGems(4);
  auto* poor = Open<UIWindowResetXP>(UIWindowResetXP::PATH);
  EXPECT_EQ(poor->priceForReset, 5);
  EXPECT_EQ(poor->textPrice->text, "5");
  EXPECT_FALSE(poor->buttonReset->interactable());
  // Still closable: its slot closes and the window goes.
  engine::Ref<engine::GameObject> poorObject = poor->gameObject();
  PressBack();
  EXPECT_TRUE(stack().onBaseLayer());
  Step();
  EXPECT_EQ(poorObject.get(), nullptr);

  PlayerPrefsController::playerGems(7);
  PlayerPrefsController::GeneralTechBase_WallHp = 2;
  // Taken before the reset, because the test asks only that the points grow when the wall upgrade
  // is taken back from 2 to 0.
  const int points = PlayerPrefsController::playerExpPoints();
  auto* rich = Open<UIWindowResetXP>(UIWindowResetXP::PATH);
  ASSERT_TRUE(rich->buttonReset->interactable());
  int redrawn = 0;
  rich->onReset.AddCallback([&] { ++redrawn; });
  rich->ButtonPressReset();
  // The 7 gems less the price of 5 leave 2.
  EXPECT_EQ(PlayerPrefsController::playerGems(), 2);
  EXPECT_EQ(PlayerPrefsController::GeneralTechBase_WallHp, 0);
  EXPECT_GT(PlayerPrefsController::playerExpPoints(), points);
  EXPECT_EQ(redrawn, 1);
  EXPECT_TRUE(stack().onBaseLayer());
}

}  // namespace
}  // namespace castra
