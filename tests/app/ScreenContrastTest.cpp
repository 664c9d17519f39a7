// The game's screens drawn as the desktop draws them, in memory: every text on them reads
// against what is drawn under it (a contrast ratio of at least 4.5). A failure names the
// screen, the text, its object and its ratio. CASTRA_KEEP_SCREENS=folder keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Resources.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "interface/PrivacyUI.h"
#include "map/UIShowOfferController.h"
#include "map/UIStoreMenu.h"
#include "map/UIWindowAttack.h"
#include "progression/UIWindowUpgradeColony.h"
#include "services/LanternEnginePrivacy.h"
#include "state/SplashScreen.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"
#include "ui/UIWindowPause.h"

namespace castra {
namespace {

using engine::ui::Button;
using engine::ui::UI;

// Boots the whole game in a test world and draws it into an offscreen host. A test starts with
// Boot, runs the world until the wanted screen is up, then calls Look, which draws the frame and
// measures it. Veteran tests write their store before Boot, so that the game starts from it.
class ScreenContrastTest : public test::TestWorld {
 protected:
  ScreenContrastTest() { HeadlessBattle::ResetProcessState(); }
  ~ScreenContrastTest() override {
    // Boot sets this static flag, so it is put back here and a later test does not start with the
    // consent already given.
    LanternEnginePrivacy::acceptOnStart = false;
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
    std::printf("lowest text contrast on the screens: %.2f\n", lowest_);
  }
  void SetUp() override {
    // Without a software renderer nothing can be drawn or measured, so the tests are skipped and
    // not failed.
    if (!host_.OpenOffscreen(1280, 720)) GTEST_SKIP() << "no software renderer";
  }

  // The consent choice is set before the game is set up and its first scene loaded. With false the
  // consent window comes up and has to be answered; with true the game goes on to the home city by
  // itself.
  void Boot(bool accept) {
    LanternEnginePrivacy::acceptOnStart = accept;
    SetUpGame(world, GameStart::Boot);
    ASSERT_TRUE(world.scenes().LoadScene("LogoScene"));
  }
  // Gives the first object of the type that is active in the hierarchy, or null. Windows that
  // exist but are hidden do not count, so the tests can wait on this until a window is really
  // open.
  template <class T>
  T* Find() const {
    for (T* t : world.FindObjectsOfType<T>())
      if (t->gameObject()->activeInHierarchy()) return t;
    return nullptr;
  }
  // Looks for the button under the given root only, so a button of the same name in another window
  // is not pressed. Gives false for a null root or a missing button, and otherwise what the press
  // returned.
  bool Press(engine::GameObject* root, const char* name) {
    Button* b = root ? UI::FindByName<Button>(root, name) : nullptr;
    return b && b->Press();
  }
  // Draws the frame and fails for each text below the least ratio.
  void Look(const std::string& screen) {
    // The drawing comes first because the contrast figures, the missing looks and the saved
    // picture are all taken from the host afterwards.
    host_.Draw(world);
    // These failures are not fatal, so one look reports every poor text on the screen and the test
    // goes on to the next.
    for (const engine::ContrastIssue& i : host_.ContrastBelow(4.5f))
      ADD_FAILURE() << screen << ": \"" << i.text << "\" (" << i.object << ") reads at " << i.ratio
                    << (i.covered ? ", covered by what is drawn after it" : "") << " on (" << i.under.r << ", "
                    << i.under.g << ", " << i.under.b << ")";
    lowest_ = std::min(lowest_, host_.LowestContrast());
    for (const std::string& id : host_.PicturesWithoutLook()) ADD_FAILURE() << screen << ": no look for \"" << id << "\"";
    // Pictures are saved only when the variable is set. Spaces and slashes in the screen's name
    // become underscores, since a slash would point into a subfolder: "UI/Bank" is saved as
    // "UI_Bank.bmp".
    if (const char* keep = std::getenv("CASTRA_KEEP_SCREENS")) {
      std::string file = screen;
      for (char& c : file)
        if (c == ' ' || c == '/') c = '_';
      host_.SaveScreenshot((std::filesystem::path(keep) / (file + ".bmp")).string());
    }
  }

  engine::DesktopHost host_;
  // Starts at 21, the highest contrast ratio there is (black on white), so the first measured
  // screen can only keep or lower it.
  float lowest_ = 21;
};

TEST_F(ScreenContrastTest, ANewPlayersFirstScreensRead) {
  Boot(false);
  ASSERT_TRUE(world.RunUntil([&] { return Find<SplashScreen>() != nullptr; }, 30 * 20));
  Run(5);
  Look("loading");
  ASSERT_TRUE(world.RunUntil([&] { return Find<PrivacyUI>() != nullptr; }, 30 * 20));
  Run(30);
  Look("consent");
  ASSERT_TRUE(Press(Find<PrivacyUI>()->gameObject(), "ButtonAccept"));
  ASSERT_TRUE(world.RunUntil([] { return LanternInjector::the().InjectInstance<MainController>() != nullptr; }, 30 * 60));
  RunSeconds(5);
  Look("first tutorial window");
}

TEST_F(ScreenContrastTest, AVeteransScreensRead) {
  HeadlessBattle::WriteVeteranStore();
  Boot(true);
  ASSERT_TRUE(world.RunUntil([] { return LanternInjector::the().InjectInstance<MainController>() != nullptr; }, 30 * 60));
  RunSeconds(5);
  Look("home");
  UIController* display = LanternInjector::the().InjectInstance<UIController>();
  ASSERT_NE(display, nullptr);
  display->ButtonPressPause();
  Run(30);
  Look("pause");
  UIWindowPause* pause = Find<UIWindowPause>();
  ASSERT_NE(pause, nullptr);
  // The pause window is closed before the store is opened, so that the store is not measured with
  // another window over it.
  pause->ButtonPressResume();
  Run(30);
  display->ButtonPressStore(0);
  Run(30);
  UIStoreMenu* store = Find<UIStoreMenu>();
  ASSERT_NE(store, nullptr);
  // One open store window is switched through its panels, and the number in the screen's name
  // tells which panel a failure belongs to.
  for (int panel = 0; panel < 5; ++panel) {
    store->ButtonPanel(panel);
    Run(30);
    Look("store panel " + std::to_string(panel));
  }
  store->ButtonClose();
  Run(30);
  ASSERT_TRUE(StartNextHomeWave());
  RunSeconds(3);
  Look("battle start");
  RunSeconds(20);
  Look("battle");
  display->ButtonPressPause();
  Run(30);
  Look("pause in battle");
}

// Every window the game opens over the home city, one at a time, as its resource builds it
// (but the purchase's shower of icons, which falls over the whole screen by design).
TEST_F(ScreenContrastTest, EveryWindowOverTheHomeCityReads) {
  HeadlessBattle::WriteVeteranStore();
  Boot(true);
  ASSERT_TRUE(world.RunUntil([] { return LanternInjector::the().InjectInstance<MainController>() != nullptr; }, 30 * 60));
  RunSeconds(5);
  const char* const windows[] = {
      "Windows/CanvasGPGError", "Windows/CanvasExitGame", "Windows/CanvasResetXP", "Windows/CanvasLanguage",
      "UI/CanvasGenericDialogCloseable", "UI/CanvasGenericDialogInteracteable",
      "UI/Inventory", "Canvas/CanvasInfoCards", "UI/CanvasCardsApply", "Canvas/Cards/CardsMixConfirmDialog",
      "Canvas/Cards/CardSelection/CanvasCards", "Canvas/Chest/BronzeChest", "UI/WindowStore/CanvasStoreBuyChest",
      "UI/WindowStore/CanvasStoreBuyHero", "UI/WindowStore/CanvasStoreBuyMercenary", "Store/CanvasClaimPurchase",
      "Canvas/CanvasShowOffer", "Canvas/CanvasOfferMenu", "Canvas/CanvasCrystalIAP",
      "Canvas/CanvasCrystalReward", "Canvas/CanvasMoneyReward", "Canvas/CanvasMoneyForVideo", "Canvas/CanvasMoneyForRate",
      "Canvas/CanvasDamageForVideo", "Canvas/CanvasDamageReward", "Canvas/CanvasDoubleBank", "Canvas/CanvasLevelUp",
      "Canvas/CanvasInfoBonusWeapon", "Canvas/CanvasVictoryCrystals", "Canvas/Character/CanvasNewCharacter",
      "Canvas/Character/CanvasUnlockHero", "Canvas/Character/CanvasUnlockMercenary", "UI/Ballista", "UI/Catapult",
      "UI/Bank", "UI/GeneralTree", "UI/Heroes", "UI/DefendColony", "Tavern/TavernChallenges",
      "Canvas/CanvasLoadingInvasion",
  };
  for (const char* path : windows) {
    // Adds the resource's path to a failure anywhere in this round, including one where the window
    // could not be built.
    SCOPED_TRACE(path);
    // Held by a Ref because the object may be destroyed during the wait below. The Ref then gives
    // null and the second destruction is skipped, where a plain pointer would dangle.
    const engine::Ref<engine::GameObject> w = engine::Resources::Instantiate(path);
    ASSERT_TRUE(w);
    RunSeconds(3);  // what flies in on opening (rewards, coins) has landed
    Look(path);
    // An effect (the falling gems) ends on its own before then.
    if (engine::GameObject* open = w.get()) world.Destroy(open);
    // Gives the destroyed window time to go before the next one is built, so that each is measured
    // alone.
    Run(2);
  }
}

TEST_F(ScreenContrastTest, TheOfferPopupSlidesInWhollyOnScreenAndOutOfIt) {
  HeadlessBattle::WriteVeteranStore();
  Boot(true);
  ASSERT_TRUE(world.RunUntil([] { return LanternInjector::the().InjectInstance<MainController>() != nullptr; }, 30 * 60));
  RunSeconds(2);
  engine::GameObject* root = engine::Resources::Instantiate("Canvas/CanvasShowOffer");
  ASSERT_NE(root, nullptr);
  auto* popup = root->GetComponent<UIShowOfferController>();
  ASSERT_NE(popup, nullptr);
  host_.Draw(world);  // the screen's size
  const engine::Vec2 screen = engine::ui::EventSystem::Of(world).screenSize;
  popup->UnhideButton(0);
  RunSeconds(2);
  engine::Rect shown = popup->mainTransform->ScreenRect();
  // The four checks together hold the whole popup inside the screen: its left and lower bounds at
  // zero or more, and position plus size no further than the screen's extent.
  EXPECT_GE(shown.x, 0.0f);
  EXPECT_LE(shown.x + shown.width, screen.x);
  EXPECT_GE(shown.y, 0.0f);
  EXPECT_LE(shown.y + shown.height, screen.y);
  Look("offer popup");
  popup->HideButton();
  RunSeconds(1);
  // Hidden means out past the left side: the right edge may reach at most half a unit into the
  // screen. A popup 400 wide at x = -400 ends at 0 and passes.
  EXPECT_LE(popup->mainTransform->ScreenRect().x + popup->mainTransform->ScreenRect().width, 0.5f);
}

TEST_F(ScreenContrastTest, TheMapAndTheArcheryRead) {
  HeadlessBattle::WriteVeteranStore();
  Boot(true);
  ASSERT_TRUE(world.RunUntil([] { return LanternInjector::the().InjectInstance<MainController>() != nullptr; }, 30 * 60));
  RunSeconds(5);
  LanternInjector::the().InjectInstance<UIController>()->ButtonPressMap();
  ASSERT_TRUE(world.RunUntil([&] { return world.scenes().activeSceneName() == "MapScene"; }, 30 * 30));
  RunSeconds(3);
  Look("map");
  // The map's windows as they open: the invasion army and a colony's upgrade.
  for (engine::GameObject* window : {world.FindObjectsOfType<UIWindowAttack>().at(0)->windowObject.get(),
                                     world.FindObjectsOfType<UIWindowUpgradeColony>().at(0)->windowObject.get()}) {
    ASSERT_NE(window, nullptr);
    window->SetActive(true);
    Run(10);
    // Both windows are reached through a field called windowObject, so the parent's name is what
    // tells them apart in a failure.
    Look("map, " + window->parent()->name());
    // Hidden again before the next round, or the second window would be drawn together with the
    // first.
    window->SetActive(false);
  }
  ASSERT_TRUE(world.scenes().LoadScene("DailyMissionScene"));
  RunSeconds(3);
  Look("archery");
}

}  // namespace
}  // namespace castra
