// The desktop's simulated ads in the game: the money-for-video offer goes through the engine
// facade and mediation to the timed dialog, and the player's presses decide the pay.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBattle.h"
#include "game/LanternEngineFacade.h"
#include "game/StartupHooks.h"
#include "progression/MoneyForVideo.h"
#include "progression/ProgressionFixture.h"
#include "services/AdHooks.h"
#include "services/FakeGameServices.h"
#include "services/FakeTimeRetriever.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineBuilder.h"
#include "services/MediationController.h"
#include "services/SimulatedAdsSdk.h"
#include "services/UIAdDialog.h"

namespace castra {
namespace {

using States = MediationVideoReward::States;

// Builds the engine with fake services and simulated ads: a load takes 0.5 seconds, a show 3, and
// the dialog waits for the player's press. Tests start an ad through the offer or the facade and
// read the outcome from mediation, money, analytics and the log.
class AdSimulatorGame : public test::ProgressionTest {
 protected:
  AdSimulatorGame() {
    WireStartupHooks();
    SimulatedAdsSdk::Options o;
    o.loadSeconds = 0.5f;
    o.showSeconds = 3;
    o.interactive = true;
    lantern = LanternEngineBuilder::Build({.gameServices = std::make_shared<FakeGameServices>(),
                                           .realServerTime = false,
                                           .ads = std::make_shared<SimulatedAdsSdk>(o)});
    facade = lantern->gameObject()->AddComponent<LanternEngineFacade>();
    LanternInjector::the().SetObject<IAnalytics>(analytics);
    mediation = lantern->mediationController.get();
    // The order matters: after this step the time service is answered by hand and mediation is
    // then started by hand, because without consent the engine does not get that far by itself.
    Step();  // the engine starts (consent is not given, so no more)
    static_cast<FakeTimeRetriever*>(lantern->lanternEngineTimeRetriever.get())->Answer(1.8e9);
    mediation->TryInit(lantern->mediationConfiguration.get());
  }
  ~AdSimulatorGame() override {
    AdHooks::Reset();
    HeadlessBattle::ResetProcessState();
  }
  // Looks the dialog up by name on each call, so it gives null once the dialog has closed.
  UIAdDialog* Dialog() {
    engine::GameObject* go = world.Find("CanvasAdDialog");
    return go ? go->GetComponent<UIAdDialog>() : nullptr;
  }

  LanternEngine* lantern = nullptr;
  LanternEngineFacade* facade = nullptr;
  MediationController* mediation = nullptr;
};

TEST_F(AdSimulatorGame, TheVideoDialogPaysTheOfferOnlyWhenWatchedToItsEnd) {
  PlayerPrefsController::playerWave(40);
  const int amount = ConfigPrefsController::GetVideosIncome(40);
  ASSERT_GT(amount, 0);
  struct Row {
    float watched;  // seconds before the player presses the dialog's button
    States state;
    float paid;
  };
  // The show lasts 3 seconds: a press after 1.0 is a skip and pays nothing, a press after 3.2
  // completes the video and adds the amount to the 100.
  for (const Row r : {Row{1.0f, States::SKIPPED, 0}, Row{3.2f, States::COMPLETED, static_cast<float>(amount)}}) {
    PlayerPrefsController::playerMoney(100);
    RunSeconds(0.6f);  // a video loads
    ASSERT_TRUE(facade->IsVideoRewardLoaded());
    engine::GameObject* banner = Open("Canvas/CanvasMoneyForVideo");
    // A Ref reads null once its object is destroyed; the raw banner pointer would be left dangling
    // and could not be asked.
    engine::Ref<engine::GameObject> offer = banner;
    banner->GetComponent<MoneyForVideo>()->SetData();
    Step();
    banner->GetComponent<MoneyForVideo>()->ButtonPressPlayVideo();
    UIAdDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    RunSeconds(r.watched);
    // Even past 3 seconds the video still counts as playing and nothing is paid yet: the press
    // ends it, not the timer.
    EXPECT_TRUE(facade->IsVideoRewardPlaying());
    EXPECT_EQ(Money(), 100);
    ASSERT_TRUE(dialog->button()->Press());
    Run(2);  // the close reaches the game thread, then the offer polls
    EXPECT_EQ(mediation->videoReward->state, r.state) << r.watched;
    EXPECT_FALSE(facade->IsVideoRewardPlaying());
    EXPECT_EQ(Money(), 100 + r.paid) << r.watched;
    EXPECT_EQ(offer.get(), nullptr);  // the offer goes, paid or not
  }
  // The counts run over both rows: two videos shown, one paid.
  EXPECT_EQ(analytics->Count("named", "VideoReward_Impression"), 2);
  EXPECT_EQ(analytics->Count("broadcast", "\tAds_Video_Impression"), 2);
  EXPECT_EQ(analytics->Count("broadcast", "\tAds_Video_Rewarded"), 1);
  for (const char* line : {"[MediationController] INITIALIZED", "HandleRewardedAdOpening event received",
                           "HandleRewardedAdRewarded event received.  Type: Reward Type: 1",
                           "HandleRewardedAdClosed event received"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(AdSimulatorGame, AnInterstitialIsADialogTooAndCreditsTheAndroidModel) {
  PlayerPrefsController::gameAdModel = AdModel::Android;
  // Starts away from 0 so that the reset can be seen; it has already happened while the dialog is
  // still open.
  ConfigPrefsController::adsInterstitialCounter = 7;
  RunSeconds(0.6f);
  ASSERT_TRUE(facade->ShowMediationInterstitial());
  EXPECT_EQ(ConfigPrefsController::adsInterstitialCounter, 0);
  EXPECT_EQ(analytics->Count("named", "Interstitial_Impression"), 1);
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_TRUE(Dialog()->button()->Press());
  Run(2);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
  // The model is a static, so it is put back for later tests.
  PlayerPrefsController::gameAdModel = AdModel::Unsetted;
}

}  // namespace
}  // namespace castra
