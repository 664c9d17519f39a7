/*
 * Follows the offer of extra damage for watching a video, from opening the window to its three
 * ways out: declining, skipping the video and watching it to the end. Opening stops the game time
 * and each way out starts it again. Only a finished video arms the bonus, which is kept in static
 * fields that the fixture clears.
 */
#include "progression/DamageForVideo.h"

#include "battle/UpgradesController.h"
#include "engine/World.h"
#include "progression/ProgressionFixture.h"

namespace castra {
namespace {

class DamageForVideoTest : public test::ProgressionTest {
 protected:
  DamageForVideoTest() { UpgradesController::isExtraDamageActive = false; }
  ~DamageForVideoTest() override {
    UpgradesController::isExtraDamageActive = false;
    UpgradesController::extraDamageAmount = 0;
  }
  DamageForVideo* Offer() {
    engine::GameObject* go = Open("Canvas/CanvasDamageForVideo");
    window = go;
    return go->GetComponent<DamageForVideo>();
  }
  // A weak handle: it turns null once the window is destroyed, which is how the tests see that it
  // closed.
  engine::Ref<engine::GameObject> window;
};

TEST_F(DamageForVideoTest, FreezesTheGameOffersTwentyPercentAndADeclineLowersTheCounterByTwo) {
  ConfigPrefsController::adsVideoDamageCounter = 3;
  ConfigPrefsController::adsVideoDamageCounterSeen = 0;
  DamageForVideo* offer = Offer();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(offer->damageBonus, 20.0f);
  EXPECT_EQ(layers->currentLayerIndex, 1);
  EXPECT_EQ(analytics->Last("displayVideoAds")->params[1],
            (std::pair<std::string, std::string>{"displayVideoSource", "Loosing"}));
  Step();
  PressBack();
  // Declining takes 2 off the counter, from 3 to 1.
  EXPECT_EQ(ConfigPrefsController::adsVideoDamageCounter, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(layers->currentLayerIndex, 0);
  EXPECT_EQ(window.get(), nullptr);
  EXPECT_FALSE(UpgradesController::isExtraDamageActive);
  // The bonus never grows with the offers: nothing raises the seen count.
  EXPECT_EQ(ConfigPrefsController::adsVideoDamageCounterSeen, 0);
}

TEST_F(DamageForVideoTest, AWatchedVideoArmsTheBonusAndASkippedOneOnlyCloses) {
  // The skipped video comes first, so the flag is still clear when it is checked and the watched
  // one leaves it set for the checks after the loop.
  for (bool watched : {false, true}) {
    ConfigPrefsController::adsVideoDamageCounter = 3;
    DamageForVideo* offer = Offer();
    Step();
    offer->ButtonPressPlayVideo();
    Run(3);
    // The window stays open while the video is playing; only its result closes it.
    EXPECT_TRUE(window.get());
    video->Finish(watched);
    Step();
    EXPECT_EQ(window.get(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(UpgradesController::isExtraDamageActive, watched);
    EXPECT_EQ(ConfigPrefsController::adsVideoDamageCounter, 3);  // watching is not declining
  }
  // The offer shows 20 percent, while the stored amount is the fraction 0.2.
  EXPECT_FLOAT_EQ(UpgradesController::extraDamageAmount, 0.2f);
  EXPECT_NE(world.Find("CanvasDamageReward"), nullptr);
}

}  // namespace
}  // namespace castra
