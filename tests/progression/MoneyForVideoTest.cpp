#include "progression/MoneyForVideo.h"

#include "engine/World.h"
#include "framework/LanternFormatter.h"
#include "progression/ProgressionFixture.h"

namespace castra {
namespace {

class MoneyForVideoTest : public test::ProgressionTest {
 protected:
  MoneyForVideo* Offer() {
    engine::GameObject* go = Open("Canvas/CanvasMoneyForVideo");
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
    EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), 100 + r.paid);
    EXPECT_EQ(banner.get(), nullptr);
  }
  EXPECT_EQ(analytics->Count("broadcast", "\tAds_Video_Rewarded"), 1);
  EXPECT_EQ(analytics->Count("custom", "watchVideoAds"), 1);
  EXPECT_EQ(analytics->Last("earnSoft")->params[0], (std::pair<std::string, std::string>{"softEarnSource", "Watch Videoad"}));
  EXPECT_NE(world.Find("CanvasMoneyReward"), nullptr);
}

TEST_F(MoneyForVideoTest, ARefusedVideoLeavesTheOfferOpenAndUnpaid) {
  video->refuse = true;
  PlayerPrefsController::playerMoney(5);
  Offer()->ButtonPressPlayVideo();
  Run(5);
  EXPECT_TRUE(banner.get());
  EXPECT_EQ(Money(), 5);
  video->refuse = false;
  banner->GetComponent<MoneyForVideo>()->ButtonPressPlayVideo();
  video->Finish(true);
  Step();
  EXPECT_GT(Money(), 5);
}

}  // namespace
}  // namespace castra
