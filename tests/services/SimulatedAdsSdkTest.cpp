// The desktop ad simulator: loads that finish after their delay or fail when set to, the
// timed dialog pressed as a player would, the answers without a window, the banner strip,
// and settings that cannot be read.
#include "services/SimulatedAdsSdk.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/SimulatedAd.h"
#include "services/UIAdDialog.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using Answer = SimulatedAdsSdk::HeadlessAnswer;

// Each ad made here appends its events to one string, each followed by a space, so a single
// comparison checks which events came, how many and in what order. Time moves when a test runs
// frames, and the dialog is looked up in the world by its object name.
class Simulator : public test::TestWorld {
 protected:
  // An ad whose events are written down, in order.
  std::shared_ptr<IAdsSdkAd> Make(AdFormat format, SimulatedAdsSdk::Options o) {
    // The SDK object is local and gone when Make returns, so an ad has to keep working without the
    // SDK that created it.
    SimulatedAdsSdk sdk(o);
    auto ad = sdk.CreateAd(format, "unit");
    IAdsSdkAd::Listener l;
    l.loaded = [this] { events += "loaded "; };
    l.failedToLoad = [this](const std::string&) { events += "failedToLoad "; };
    l.opening = [this] { events += "opening "; };
    l.failedToShow = [this](const std::string&) { events += "failedToShow "; };
    l.earnedReward = [this](const std::string& type, double amount) {
      // The amount is cut to a whole number, so a reward of 1 reads "earned:Reward:1 ".
      events += "earned:" + type + ":" + std::to_string(static_cast<int>(amount)) + " ";
    };
    l.closed = [this] { events += "closed "; };
    ad->SetListener(std::move(l));
    return ad;
  }
  // Interactive options, so a show opens the dialog. Loads take 1 second, which is why the tests
  // run 1.1 seconds before showing.
  static SimulatedAdsSdk::Options Windowed(float showSeconds = 3) {
    SimulatedAdsSdk::Options o;
    o.loadSeconds = 1;
    o.showSeconds = showSeconds;
    o.interactive = true;
    return o;
  }
  UIAdDialog* Dialog() {
    engine::GameObject* go = world.Find("CanvasAdDialog");
    // Null when no dialog is open. The tests use this both to reach the dialog and to check that
    // it has gone.
    return go ? go->GetComponent<UIAdDialog>() : nullptr;
  }
  std::string events;
};

TEST_F(Simulator, LoadsFinishAfterTheirDelayOrFailWhenSetTo) {
  for (bool fails : {false, true}) {
    events.clear();
    SimulatedAdsSdk::Options o = Windowed();
    o.loadsFail = fails;
    auto ad = Make(AdFormat::RewardedVideo, o);
    ad->Load();
    // At 0.9 seconds the 1 second load has reported nothing. Another 0.2 brings it to 1.1, and
    // exactly one event, success or failure, must be there.
    RunSeconds(0.9f);
    EXPECT_EQ(events, "");
    EXPECT_FALSE(ad->IsLoaded());
    RunSeconds(0.2f);
    EXPECT_EQ(events, fails ? "failedToLoad " : "loaded ");
    EXPECT_EQ(ad->IsLoaded(), !fails);
  }
}

TEST_F(Simulator, TheDialogsButtonSkipsBeforeTheEndAndClosesAfterIt) {
  struct Row {
    AdFormat format;
    float watched;  // seconds before the button is pressed
    std::string events;
  };
  // With a 3 second ad, pressing after 1 second is a skip and pays nothing, while 3.2 seconds is
  // past the end and earns the reward. An interstitial watched just as long reports no reward.
  for (const Row& r : {Row{AdFormat::RewardedVideo, 1.0f, "opening closed "},
                       Row{AdFormat::RewardedVideo, 3.2f, "opening earned:Reward:1 closed "},
                       Row{AdFormat::Interstitial, 3.2f, "opening closed "}}) {
    events.clear();
    auto ad = Make(r.format, Windowed());
    ad->Load();
    RunSeconds(1.1f);
    // Drops the "loaded " event, so the rows list just what the show causes.
    events.clear();
    ad->Show();
    UIAdDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(ad->IsLoaded());  // an ad shows once
    auto* label = dialog->button()->gameObject()->FindChild("Text")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text, "Skip");
    if (r.format == AdFormat::RewardedVideo) {
      EXPECT_EQ(dialog->countdown()->text, "Reward in 3 s");
    }
    RunSeconds(r.watched);
    EXPECT_EQ(label->text, r.watched > 3 ? "Close" : "Skip");
    EXPECT_EQ(events.find("closed"), std::string::npos);  // only the player closes it
    ASSERT_TRUE(dialog->button()->Press());
    // Compared before any Step: the press itself delivers the close. The dialog object is gone
    // after the next step.
    EXPECT_EQ(events, r.events) << r.watched;
    Step();
    EXPECT_EQ(Dialog(), nullptr);
  }
}

TEST_F(Simulator, ADialogDestroyedWithoutItsButtonStillReportsTheClose) {
  auto ad = Make(AdFormat::RewardedVideo, Windowed());
  ad->Load();
  RunSeconds(1.1f);
  ad->Show();
  ASSERT_NE(Dialog(), nullptr);
  // Removes the dialog as a scene change might, without a press. The listener still has to hear of
  // the close, or its owner would go on believing the ad is playing. Nothing was watched, so no
  // reward is reported.
  world.DestroyImmediate(Dialog()->gameObject());
  EXPECT_EQ(events, "loaded opening closed ");
  // Destroying the ad itself takes the dialog away silently.
  ad->Load();
  RunSeconds(1.1f);
  ad->Show();
  ad->Destroy();
  Step();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(events, "loaded opening closed loaded opening ");
}

TEST_F(Simulator, WithoutAWindowASettingPicksWhatEveryShowComesTo) {
  struct Row {
    Answer answer;
    std::string video, interstitial;
  };
  for (const Row& r : {Row{Answer::Watch, "opening earned:Reward:1 closed ", "opening closed "},
                       Row{Answer::Skip, "opening closed ", "opening closed "},
                       Row{Answer::Fail, "failedToShow ", "failedToShow "}}) {
    for (AdFormat f : {AdFormat::RewardedVideo, AdFormat::Interstitial}) {
      SimulatedAdsSdk::Options o;
      // With no delay the load finishes inside Load, so the show can follow without running a
      // frame.
      o.loadSeconds = 0;
      o.headless = r.answer;
      auto ad = Make(f, o);
      ad->Load();
      events.clear();
      ad->Show();
      EXPECT_EQ(events, f == AdFormat::RewardedVideo ? r.video : r.interstitial) << static_cast<int>(r.answer);
      EXPECT_EQ(Dialog(), nullptr);
    }
  }
  // A show of an ad that is not loaded fails at once.
  auto ad = Make(AdFormat::RewardedVideo, {});
  events.clear();
  ad->Show();
  EXPECT_EQ(events, "failedToShow ");
}

TEST_F(Simulator, TheBannerIsAStripThatAppearsOnceLoaded) {
  auto ad = Make(AdFormat::Banner, Windowed());
  // bannerVisible is read through the simulator's own ad class, hence the cast.
  auto* banner = static_cast<SimulatedAd*>(ad.get());
  ad->SetPosition(AdPosition::Bottom);
  ad->Load();
  // The show comes before the load has finished and is remembered: the strip appears after the 1
  // second load without a second call.
  ad->Show();
  EXPECT_FALSE(banner->bannerVisible());
  EXPECT_EQ(world.Find("CanvasAdBanner"), nullptr);
  RunSeconds(1.1f);
  EXPECT_TRUE(banner->bannerVisible());
  engine::GameObject* strip = world.Find("CanvasAdBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeSelf());
  ad->Hide();
  // Hiding switches the strip off but keeps its object. Destroy is what removes it, as seen after
  // the next step.
  EXPECT_FALSE(strip->activeSelf());
  ad->Destroy();
  Step();
  EXPECT_EQ(world.Find("CanvasAdBanner"), nullptr);
}

TEST_F(Simulator, SettingsThatCannotBeReadAreLoggedAndTheirDefaultsUsed) {
  // Three ways to be unusable: not a number, a number that is negative, and an unknown word. The
  // fourth setting is valid and must still be taken.
  engine::Settings::Set("ads_load_seconds", "soon");
  engine::Settings::Set("ads_show_seconds", "-4");
  engine::Settings::Set("ads_headless", "maybe");
  engine::Settings::Set("ads_load_fails", "1");
  const SimulatedAdsSdk::Options o = SimulatedAdsSdk::FromSettings();
  for (const char* key : {"ads_load_seconds", "ads_show_seconds", "ads_headless"}) {
    // Settings outlive the test, so each is cleared or it would change the simulators of later
    // tests.
    engine::Settings::Clear(key);
    EXPECT_TRUE(log.Contains(std::string("ADS - setting ") + key)) << key;
  }
  engine::Settings::Clear("ads_load_fails");
  EXPECT_EQ(o.loadSeconds, 1.5f);
  EXPECT_EQ(o.showSeconds, 5.0f);
  EXPECT_EQ(o.headless, Answer::Watch);
  EXPECT_TRUE(o.loadsFail);
}

}  // namespace
}  // namespace castra
