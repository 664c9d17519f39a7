/*
 * Covers the banners that pay money for a watched video or for a rating. The first suite runs the
 * video offer alone against a scripted engine, where a showing can be watched, skipped or refused.
 * The second opens both banners over a started game with its own video engine, and checks that a
 * payment also refreshes the home upgrade buttons.
 */
#include "progression/MoneyForVideo.h"

#include "engine/World.h"
#include "framework/LanternFormatter.h"
#include "progression/ProgressionFixture.h"
#include "engine/Prefs.h"
#include "map/OfferPacksManager.h"
#include "map/VictoriesUI.h"
#include "progression/MoneyForRate.h"
#include "state/PrefsKeys.h"
#include "ui/UIController.h"
#include "ui/WindowFixture.h"

namespace castra {
namespace {

class MoneyForVideoTest : public test::ProgressionTest {
 protected:
  MoneyForVideo* Offer() {
    engine::GameObject* go = Open("Canvas/CanvasMoneyForVideo");
    // The Ref reads null once the banner is destroyed, which is how the tests see it go. The raw
    // pointer returned below must not be used after that point.
    banner = go;
    auto* offer = go->GetComponent<MoneyForVideo>();
    offer->SetData();
    Step();
    return offer;
  }
  engine::Ref<engine::GameObject> banner;
};

TEST_F(MoneyForVideoTest, PaysOnlyAWatchedVideoAndGoesAwayOnceTheVideoStops) {
  PlayerPrefsController::playerWave(40);
  const int amount = ConfigPrefsController::GetVideosIncome(40);
  ASSERT_GT(amount, 0);
  struct Row {
    bool watched;
    float paid;
  };
  // Both rows start from 100, so a watched video ends at 100 + amount and a skipped one stays at
  // 100. They share one test so that the event counts after the loop cover both endings.
  for (const Row r : {Row{true, static_cast<float>(amount)}, Row{false, 0}}) {
    PlayerPrefsController::playerMoney(100);
    MoneyForVideo* offer = Offer();
    EXPECT_EQ(offer->textMoneyReward->text, LanternFormatter::FormatNumber(static_cast<float>(amount), "###"));
    EXPECT_EQ(analytics->Last("\tAds_Video_Offered")->params, (IAnalytics::Params{{"Source", "Waves"}}));
    offer->ButtonPressPlayVideo();
    EXPECT_EQ(analytics->source, CurrentVideoSource::Waves);
    Run(10);  // nothing while the video plays
    EXPECT_EQ(Money(), 100);
    ASSERT_TRUE(banner.get());
    video->Finish(r.watched);
    Step();
    EXPECT_EQ(Money(), 100 + r.paid) << r.watched;
    // The saved balance is checked besides the one in memory, since a payment that was not stored
    // would be lost at the next start.
    EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), 100 + r.paid);
    EXPECT_EQ(banner.get(), nullptr);
  }
  // Two showings took place but one was watched, so a count of 2 would mean that the skipped one
  // was reported as rewarded.
  EXPECT_EQ(analytics->Count("broadcast", "\tAds_Video_Rewarded"), 1);
  EXPECT_EQ(analytics->Count("custom", "watchVideoAds"), 1);
  EXPECT_EQ(analytics->Last("earnSoft")->params[0], (std::pair<std::string, std::string>{"softEarnSource", "Watch Videoad"}));
  EXPECT_NE(world.Find("CanvasMoneyReward"), nullptr);
}

TEST_F(MoneyForVideoTest, ARefusedVideoLeavesTheOfferOpenAndUnpaid) {
  // A refusing engine returns false before it marks a video as playing, so the offer must not
  // start waiting for an ending that will never come.
  video->refuse = true;
  PlayerPrefsController::playerMoney(5);
  Offer()->ButtonPressPlayVideo();
  Run(5);
  EXPECT_TRUE(banner.get());
  EXPECT_EQ(Money(), 5);
  video->refuse = false;
  // The same banner is pressed again, which proves that the refusal left it usable and not stuck
  // in a waiting state.
  banner->GetComponent<MoneyForVideo>()->ButtonPressPlayVideo();
  video->Finish(true);
  Step();
  EXPECT_GT(Money(), 5);
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// An engine whose rewarded videos play until the test ends them.
class VideoEngine : public test::FakeCloudEngine {
 public:
  bool IsVideoRewardLoaded() override { return true; }
  bool ShowMediationVideoReward() override {
    ++shown;
    playing = true;
    return true;
  }
  bool IsVideoRewardPlaying() override { return playing; }
  bool IsVideoRewardCompleted() override { return completed; }
  // This engine knows only a completed ending; the skipped case is covered by the suite above.
  void Finish() {
    playing = false;
    completed = true;
  }
  int shown = 0;
  bool playing = false, completed = false;
};

// The video and rating banners over the running home city.
class RewardBannersTest : public test::WindowFixture {
 protected:
  void SetUp() override {
    StartGame();
    // The flag is static and outlives a test, so it is lowered here and again in TearDown, even
    // when a test stops while it is raised.
    VictoriesUI::IsRequiredIdleScreen = false;
    engine::GameObject* go = world.CreateObject("VideoEngine");
    go->SetDontDestroyOnLoad(true);
    video = go->AddComponent<VideoEngine>();
    ui = LanternInjector::the().InjectInstance<UIController>();
  }
  void TearDown() override { VictoriesUI::IsRequiredIdleScreen = false; }
  // Money just short of the wall's next level by `reward`; the button is greyed for it.
  void ShortOfTheWallBy(int reward) {
    // The balance becomes price - reward, so the payment lands exactly on the price: with a price
    // of 500 and a reward of 200 the player starts at 300. The assertion keeps the balance from
    // going negative.
    const int price = UIController::UpgradePrice(0);
    ASSERT_GE(price, reward);
    PlayerPrefsController::playerMoney(static_cast<float>(price - reward));
    // Setting the money this way is followed by an explicit redraw, so the button is known to be
    // greyed before the payment and a later change can be credited to it.
    ui->UpdateUIUpgrade();
    ASSERT_FALSE(ui->upgradeButtons[0]->interactable());
  }
  VideoEngine* video = nullptr;
  UIController* ui = nullptr;
};

TEST_F(RewardBannersTest, TheVideosMoneyWakesTheHomePurchasesAndAWaitingTrackHoldsTheVideo) {
  PlayerPrefsController::playerWave(40);
  const int amount = ConfigPrefsController::GetVideosIncome(40);
  ShortOfTheWallBy(amount);
  auto* offer = Open<MoneyForVideo>("Canvas/CanvasMoneyForVideo");
  ASSERT_NE(offer, nullptr);
  offer->SetData();
  Step();
  VictoriesUI::IsRequiredIdleScreen = true;
  offer->ButtonPressPlayVideo();
  // The press was ignored while the flag was up: not even a request reached the engine.
  EXPECT_EQ(video->shown, 0);
  VictoriesUI::IsRequiredIdleScreen = false;
  offer->ButtonPressPlayVideo();
  EXPECT_EQ(video->shown, 1);
  video->Finish();
  Step();
  // Nothing in the test redraws the buttons after the payment, so the offer's own payment has to
  // trigger it.
  EXPECT_TRUE(ui->upgradeButtons[0]->interactable());
}

TEST_F(RewardBannersTest, TheRatingBannerKeepsTheOfferPopupAwayPaysAndWakesTheHomePurchases) {
  PlayerPrefsController::playerWave(40);
  ShortOfTheWallBy(ConfigPrefsController::GetRateIncome(40));
  auto* offers = LanternInjector::the().InjectInstance<OfferPacksManager>();
  ASSERT_NE(offers, nullptr);
  auto* rate = Open<MoneyForRate>("Canvas/CanvasMoneyForRate");
  ASSERT_NE(rate, nullptr);
  rate->SetData();
  Step();
  EXPECT_TRUE(offers->isShowingRate);
  VictoriesUI::IsRequiredIdleScreen = true;
  rate->ButtonPressRateGame();
  // A press that is held back must not mark the game as rated, or the real press below would find
  // the reward already used up.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kRatedGame, 0), 0);
  VictoriesUI::IsRequiredIdleScreen = false;
  rate->ButtonPressRateGame();
  // Half a second covers the delay between the press and the payment.
  RunSeconds(0.5f);
  EXPECT_TRUE(ui->upgradeButtons[0]->interactable());
  EXPECT_FALSE(offers->isShowingRate);
}

}  // namespace
}  // namespace castra
