/*
 * Tests the bank's three faces: the upgrade window, the icon that shows its state and the offer
 * that raises a collection for a video. All of them work on one BankController, created after the
 * colonies and the server time are set. The bank's level and pending reward live in static player
 * state, which the tests change between steps. The video fake decides whether a bonus can be had
 * and how a showing ends.
 */
#include "progression/UIBankMenu.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
#include "progression/BankVideo.h"
#include "progression/ProgressionFixture.h"
#include "progression/UIBankIcon.h"

namespace castra {
namespace {

using C = ConfigPrefsController;

class UIBankMenuTest : public test::ProgressionTest {
 protected:
  UIBankMenuTest() {
    // The order matters: the bank is initialized with the colonies and the time already in place,
    // so its reward calculation can draw on both.
    Colonies(4);
    ServerTime(1.7e9);
    bank = NewBank();
  }
  UIBankMenu* Menu() {
    auto* m = Open("UI/Bank")->GetComponent<UIBankMenu>();
    m->Initialize(bank);
    return m;
  }
  UIBankIcon* Icon() {
    // The icon is put together by hand instead of from a template, so its image fields and its
    // bank must be filled in before the first frame runs.
    engine::GameObject* go = engine::GameObject::Create("BankIcon");
    auto* icon = go->AddComponent<UIBankIcon>();
    icon->imageButtonBankStatus = engine::ui::UIBuilder::CreateImage("Status", go);
    icon->imageButtonBankFill = engine::ui::UIBuilder::CreateImage("Fill", go);
    icon->imageButtonBankBackground = engine::ui::UIBuilder::CreateImage("Background", go);
    icon->imageGlowCollect = engine::GameObject::Create("GlowCollect", go);
    // The glow starts hidden, so finding it active later shows that the icon switched it on.
    icon->imageGlowCollect->SetActive(false);
    icon->bankController = bank;
    return icon;
  }
  BankController* bank = nullptr;
};

TEST_F(UIBankMenuTest, ColumnsWithoutABankAtTheFirstLevelAndAtTheLast) {
  // Levels count from 0 and -1 means no bank, while the window shows them one higher: level 0
  // reads "1" and the last one reads last + 1. The price table has one entry for each level, so
  // its last index is the highest level.
  const int last = static_cast<int>(C::bankPrice.size()) - 1;
  struct Row {
    int level;
    std::string actualLevel, nextLevel;
    bool freeShown, notifications, upgradable;
  };
  const Row rows[] = {{-1, "-", "1", true, false, true}, {0, "1", "2", false, true, true},
                      {last, std::to_string(last + 1), "NORMAL/max_big", false, true, false}};
  for (const Row& r : rows) {
    PlayerPrefsController::BankLvl = r.level;
    UIBankMenu* m = Menu();
    EXPECT_EQ(m->textLevelActual->text, r.actualLevel) << r.level;
    // A row holds either literal text or a localization key, and only strings known as keys are
    // translated.
    EXPECT_EQ(m->textLevelNext->text, engine::Localization::Has(r.nextLevel) ? engine::Localization::Get(r.nextLevel) : r.nextLevel);
    EXPECT_EQ(m->textFree->gameObject()->activeSelf() && !m->textFree->text.empty(), r.freeShown) << r.level;
    EXPECT_EQ(m->areaNotification->activeSelf(), r.notifications) << r.level;
    EXPECT_EQ(m->buttonUpgrade->interactable(), r.upgradable) << r.level;
    if (r.level == 0) {
      EXPECT_EQ(m->textPercentageActual->text, "10%");
      // The price shown belongs to the next level, so level 0 reads the entry at index 1.
      EXPECT_EQ(m->textPrice->text, std::to_string(C::bankPrice[1]));
      // The first opening wants the notification.
      EXPECT_TRUE(m->objectTickNotification->activeSelf());
    }
    if (r.level == -1) {
      EXPECT_EQ(m->textIncomeActual->text, "-");
    }
    m->ButtonClose();
    // Each closing has to take its layer off the stack; a leftover would add up over the rows.
    EXPECT_EQ(layers->currentLayerIndex, 0);
  }
}

TEST_F(UIBankMenuTest, UpgradeSpendsGemsOrLeadsToTheStoreAndTheSwitchReschedulesTheNotification) {
  PlayerPrefsController::BankLvl = -1;
  // No gems at all, so the first upgrade can succeed only if it costs nothing.
  PlayerPrefsController::playerGems(0);
  UIBankMenu* m = Menu();
  m->ButtonUpgrade();  // level 1 is free
  EXPECT_EQ(PlayerPrefsController::BankLvl, 0);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kBankCheckLevel), 0);  // a fresh stamp with the new level
  m->ButtonUpgrade();  // 15 gems missing: the store's gems panel
  EXPECT_EQ(PlayerPrefsController::BankLvl, 0);
  // The failed purchase leads to the store once, on panel 0 and without the tutorial flag.
  EXPECT_EQ(host->stores, (std::vector<std::pair<int, bool>>{{0, false}}));
  PlayerPrefsController::playerGems(20);
  m->ButtonUpgrade();
  EXPECT_EQ(PlayerPrefsController::BankLvl, 1);
  EXPECT_EQ(PlayerPrefsController::playerGems(), 20 - C::bankPrice[1]);
  EXPECT_EQ(analytics->Last("upgradeBank")->params[1], (std::pair<std::string, std::string>{"bankLevel", "1"}));

  // The notification is already scheduled by the steps above, so its absence after the switch
  // proves that it was cancelled.
  EXPECT_TRUE(notifications->IsScheduled(3));
  m->ButtonNotification();
  EXPECT_EQ(engine::Prefs::GetInt(keys::kBankNotification), 0);
  EXPECT_FALSE(m->objectTickNotification->activeSelf());
  EXPECT_FALSE(notifications->IsScheduled(3));
}

TEST_F(UIBankMenuTest, TheIconTellsWhetherToCollectOrToWaitForTheBonusVideo) {
  PlayerPrefsController::BankLvl = 2;
  engine::Prefs::SetInt(keys::kBankCheckLevel, 2);
  const int max = bank->GetMaxReward(-1);
  // The rows cast 39 % and 41 % of this to whole numbers. Above 100 they stay apart and on their
  // own side of the limit: 101 gives 39 and 41, with 40 % at 40.4.
  ASSERT_GT(max, 100);
  UIBankIcon* icon = Icon();
  struct Row {
    int pending;
    bool videoLoaded;
    // Expected picture: 0 when nothing is pending, 1 to collect now, 2 to wait.
    int sprite;
  };
  const Row rows[] = {
      {0, false, 0},
      {static_cast<int>(max * 0.39f), false, 1},  // too little for the bonus: collect now
      {static_cast<int>(max * 0.41f), false, 2},  // enough: wait for a video
      {static_cast<int>(max * 0.41f), true, 1},
  };
  for (const Row& r : rows) {
    PlayerPrefsController::pendingBankReward(r.pending);
    video->loaded = r.videoLoaded;
    Step();
    icon->UpdateIconStatus();
    EXPECT_EQ(icon->statusShown(), r.sprite) << r.pending << " " << r.videoLoaded;
    EXPECT_EQ(icon->imageGlowCollect->activeSelf(), r.pending > 0);
  }
  // No video for 10 s: the wait is given up and the icon redraws by itself.
  video->loaded = false;
  Step();
  icon->UpdateIconStatus();
  EXPECT_EQ(icon->statusShown(), 2);
  // The pending reward is still the 41 % of the last row. No redraw is called here, so the icon
  // must notice the elapsed time itself.
  RunSeconds(10.5f);
  EXPECT_EQ(icon->statusShown(), 1);
  // Without server time the bank is not ready: waiting.
  BankController::rewardCalculated = false;
  icon->UpdateIconStatus();
  EXPECT_EQ(icon->statusShown(), 2);
}

TEST_F(UIBankMenuTest, TheDoubleBankPaysTheBonusForAWatchedVideoNothingForASkipAndPlainOnTheBackKey) {
  struct Row {
    const char* name;
    int finish;  // 1 watched, 0 skipped, -1 back key without a video
    int paid;
    int left;
  };
  // With 10 pending, a watched video pays 10 + 25 % = 12.5, cut to 12, and empties the bank. A
  // skipped one pays nothing and leaves the 10 to be collected later, and the back key pays the
  // plain 10.
  const Row rows[] = {{"watched", 1, 12, 0}, {"skipped", 0, 0, 10}, {"back key", -1, 10, 0}};
  for (const Row& r : rows) {
    PlayerPrefsController::pendingBankReward(10);
    PlayerPrefsController::playerMoney(0);
    engine::Ref<engine::GameObject> go = Open("Canvas/CanvasDoubleBank");
    auto* offer = go->GetComponent<BankVideo>();
    offer->Initialize(bank, nullptr, 10);
    EXPECT_EQ(offer->textReward->text, "+25%");
    Step();
    if (r.finish >= 0) {
      offer->ButtonVideo();
      EXPECT_TRUE(offer->waitingVideoReward());
      // Frames pass while the video plays, and the offer must neither pay nor close before the
      // showing ends.
      Run(3);
      video->Finish(r.finish == 1);
      Step();
    } else {
      PressBack();
    }
    EXPECT_EQ(go.get(), nullptr) << r.name;
    EXPECT_EQ(Money(), static_cast<float>(r.paid)) << r.name;
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), r.left) << r.name;
    EXPECT_EQ(layers->currentLayerIndex, 0);
  }
}

}  // namespace
}  // namespace castra
