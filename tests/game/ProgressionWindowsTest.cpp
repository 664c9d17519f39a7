// Every progression window opened in the running "MainScene" and closed again, headless.
#include <functional>

#include "engine/input/Input.h"
#include "game/FlowFixture.h"
#include "interface/UILayersController.h"
#include "interface/UIManager.h"
#include "progression/BankVideo.h"
#include "progression/DamageForVideo.h"
#include "progression/MoneyForRate.h"
#include "progression/MoneyForVideo.h"
#include "progression/ProgressionResources.h"
#include "progression/UIBallistaMenu.h"
#include "progression/UIBankMenu.h"
#include "progression/UICatapultMenu.h"
#include "progression/UIGeneralTechnology.h"
#include "progression/UIHeroesMenu.h"
#include "progression/UIUnitsUpgrade.h"
#include "progression/UIUnlockCharacter.h"
#include "battle/HeroUnitData.h"
#include "tavern/TutorialController.h"

namespace castra {
namespace {

// Fixture on top of the flow tests, whose helpers (main(), field(), analytics and the engine
// facade) the tests use to look at the scene around a window.
class ProgressionWindowsTest : public test::FlowTest {
 protected:
  ProgressionWindowsTest() {
    // The flow's tests stand the offers in; these are the real ones.
    ProgressionResources::Register();
    // The levels are static and would carry over from an earlier test. Cleared here, they come
    // from what the test itself stores.
    PlayerPrefsController::heroeLvl = {};
  }
  // Looked up afresh on each call, so it follows the loaded scene. It has nothing to return until
  // a test has loaded one.
  UILayersController* Layers() { return LanternInjector::the().InjectInstance<UILayersController>(); }
  // Presses the back key and lets two frames pass, so that the window has reacted before the
  // caller reads the stack.
  void Back() {
    engine::Input::InjectBackKey();
    Step();
    Step();
  }
};

TEST_F(ProgressionWindowsTest, EveryWindowOpensOnTheStackAndClosesAgain) {
  engine::Prefs::SetInt(IndexedKey(keys::kHeroLevelPrefix, 0), 1);
  LoadMainScene();
  ASSERT_NE(Layers(), nullptr);
  // One window to try: how to fill it after it is created and how to close it. The lambdas take
  // auto*, which makes the type of w dependent, so their GetComponent calls need the template
  // keyword.
  struct Row {
    const char* path;
    std::function<void(engine::GameObject*)> open;
    std::function<void(engine::GameObject*)> close;  // empty: the back key
  };
  BankController* bank = main()->bankController();
  const Row rows[] = {
      {"UI/GeneralTree", [](auto* w) { w->template GetComponent<UIGeneralTechnology>()->Initialize(); }, {}},
      {"UI/UnitsTree", [](auto*) {}, {}},
      {"UI/Heroes", [](auto* w) { w->template GetComponent<UIHeroesMenu>()->Initialize(0); }, {}},
      {"UI/Bank", [bank](auto* w) { w->template GetComponent<UIBankMenu>()->Initialize(bank); }, {}},
      {"UI/Ballista", [](auto* w) { w->template GetComponent<UIBallistaMenu>()->Initialize(0); }, {}},
      {"UI/Catapult", [](auto* w) { w->template GetComponent<UICatapultMenu>()->Initialize(1); }, {}},
      {"Canvas/CanvasDamageForVideo", [](auto*) {}, {}},
      {"Canvas/CanvasDoubleBank", [bank](auto* w) { w->template GetComponent<BankVideo>()->Initialize(bank, nullptr, 0); }, {}},
      {"Canvas/Character/CanvasNewCharacter",
       [](auto* w) { w->template GetComponent<UIUnlockCharacter>()->Initialize(ArmyType::Mercenary, 1); },
       // Its back key opens the store now that there is one; the close button only closes.
       [](auto* w) { w->template GetComponent<UIUnlockCharacter>()->ButtonPressClose(); }},
  };
  for (const Row& r : rows) {
    const int before = Layers()->currentLayerIndex;
    // Held through a Ref because closing may destroy the window. The checks below ask it again
    // instead of trusting a plain pointer.
    engine::Ref<engine::GameObject> w = engine::Resources::Instantiate(r.path);
    ASSERT_TRUE(w.get()) << r.path;
    r.open(w.get());
    Step();
    EXPECT_EQ(Layers()->currentLayerIndex, before + 1) << r.path;
    if (r.close) r.close(w.get());
    else Back();
    EXPECT_EQ(Layers()->currentLayerIndex, before) << r.path;
    // Either ending is accepted: the window is gone, or it still exists but is hidden.
    EXPECT_TRUE(!w.get() || !w->activeInHierarchy()) << r.path;
    // A window that just hid itself is removed here, so it can't disturb the count for the next
    // row.
    if (w.get()) engine::Destroy(w.get());
    Step();
  }
  // The two banners take no slot: they go away once their video ends.
  for (const char* path : {"Canvas/CanvasMoneyForVideo", "Canvas/CanvasMoneyForRate"}) {
    engine::Ref<engine::GameObject> w = engine::Resources::Instantiate(path);
    ASSERT_TRUE(w.get()) << path;
    Step();
    EXPECT_EQ(Layers()->currentLayerIndex, 0) << path;
    engine::Destroy(w.get());
    Step();
  }
}

TEST_F(ProgressionWindowsTest, TheTechnologyTreeLeadsTheTutorialFromItsFirstPurchaseToTheClose) {
  LoadMainScene();
  // Reopens steps 13 to 27. The first unfinished step becomes the current one, which the check on
  // GetActualIndex confirms before the tree is opened.
  for (int i = 13; i < 28; ++i) PlayerPrefsController::tutorialSteps[static_cast<size_t>(i)] = false;
  PlayerPrefsController::SaveTutorial();
  ASSERT_EQ(main()->tutorialController()->GetActualIndex(), 13);
  PlayerPrefsController::playerExpPoints(4);
  engine::GameObject* go = engine::Resources::Instantiate("UI/GeneralTree");
  auto* tree = go->GetComponent<UIGeneralTechnology>();
  tree->Initialize();
  tree->OpenWindow(1);
  tree->SelectBase(4);
  tree->tutorialButtonClose->SetActive(false);  // the tutorial forces the purchase
  // With the close button inactive the back key must be ignored, so the tree keeps its slot and
  // the index stays at 1.
  Back();
  EXPECT_EQ(Layers()->currentLayerIndex, 1);
  // Taken just before the purchase, so that the increase below can come from the bought upgrade
  // alone.
  const float life = main()->gateLife;
  tree->ButtonUpgrade();
  // Wall health bought: the gate's life is recomputed at once.
  EXPECT_GT(main()->gateLife, life);
  EXPECT_EQ(PlayerPrefsController::GeneralTechBase_WallHp, 1);
  // The upgrade costs one point: 4 - 1 = 3.
  EXPECT_EQ(PlayerPrefsController::playerExpPoints(), 3);
  EXPECT_EQ(StoredInt(keys::kGeneralWallHp), 1);
  EXPECT_EQ(tree->windowOpened, UIGeneralTechnology::Window::Powers);
  EXPECT_EQ(main()->tutorialController()->activeStep(), 14);
  // The number in the event's name is not the controller's step index, which has just moved to 14.
  // Exactly one such event may be sent.
  EXPECT_EQ(analytics->Named("unique", "TutorialStep_17").size(), 1u);
  // With the close button active again, the same back key now closes the tree.
  tree->tutorialButtonClose->SetActive(true);
  Back();
  EXPECT_EQ(Layers()->currentLayerIndex, 0);
}

TEST_F(ProgressionWindowsTest, TheMoneyBannerAfterAWaveSlidesOutUnderAMenuAndBackOnTheBase) {
  LoadMainScene();
  PlayerPrefsController::playerWave(20);
  // Brings the counter to its threshold. Together with the loaded video this makes the offer due
  // when ShowOfferVideo is called.
  ConfigPrefsController::adsVideoCounter = ConfigPrefsController::adsVideoCounterFlag;
  engineFacade->videoLoaded = true;
  main()->ShowOfferVideo();
  ASSERT_TRUE(main()->offerObject.get());
  auto* offer = main()->offerObject->GetComponent<MoneyForVideo>();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->textMoneyReward->text.empty());
  RunSeconds(2);
  // Exact equality is meant: the slide has to end on its target position and not merely close to
  // it.
  EXPECT_EQ(offer->mainTransform->anchoredPosition().y, 0.0f);
  main()->HideOffer();
  RunSeconds(1);
  EXPECT_EQ(offer->mainTransform->anchoredPosition().y, -150.0f);
  // Hiding moves the banner out of view but keeps its object active, so ShowOffer can slide the
  // same one back.
  EXPECT_TRUE(main()->offerObject->activeSelf());
  main()->ShowOffer();
  RunSeconds(2);
  EXPECT_EQ(offer->mainTransform->anchoredPosition().y, 0.0f);
}

TEST_F(ProgressionWindowsTest, TheHeroesWindowListensOnceHoweverOftenItOpens) {
  engine::Prefs::SetInt(IndexedKey(keys::kHeroLevelPrefix, 0), 1);
  engine::Prefs::SetInt(IndexedKey(keys::kHeroLevelPrefix, 3), 4);
  LoadMainScene();
  LanternSignal& heroesSet = field()->onHeroesSetted;
  // The scene may have listeners of its own, so the test compares with the counts from before the
  // window was created.
  const int before = heroesSet.CallbackCount();
  const int closedBefore = Layers()->layerClosed.CallbackCount();
  engine::GameObject* w = engine::Resources::Instantiate("UI/Heroes");
  auto* menu = w->GetComponent<UIHeroesMenu>();
  for (int i = 0; i < 3; ++i) {
    // The back key hides the window without destroying it, so the same object is opened three
    // times, showing heroes 0, 1 and 0.
    w->SetActive(true);
    menu->Initialize(i % 2);
    Step();
    Back();
  }
  // One more listener after three openings, not three. It also stays connected while the window is
  // hidden, since the count is taken after the last close.
  EXPECT_EQ(heroesSet.CallbackCount(), before + 1);
  EXPECT_EQ(Layers()->layerClosed.CallbackCount(), closedBefore + 1);
  // A redraw on every setting of the heroes: a level bought elsewhere shows at once.
  w->SetActive(true);
  menu->Initialize(0);
  ASSERT_NE(menu->unitSelected, nullptr);
  // Writes the level straight into the shared array, which tells nobody. The window learns of it
  // through the signal raised by the SetHeroes call that follows.
  PlayerPrefsController::heroeLvl[static_cast<size_t>(menu->unitSelected->heroIndex())] = 7;
  field()->SetHeroes();
  EXPECT_EQ(menu->heroLevel->text, "7");
}

}  // namespace
}  // namespace castra
