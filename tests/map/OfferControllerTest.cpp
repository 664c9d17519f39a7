/*
 * Checks the timed offer by writing its saved values first and creating the controller afterwards,
 * since the controller works out its state from what it finds stored. Time left makes the offer
 * active and sets its figures; without it a new ratio is drawn. The countdown goes back into the
 * same storage, and its end starts a wait counted in waves. Availability is read from that wait,
 * the player's wave, the screen and the store's static flag.
 */
#include "map/OfferController.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "game/MainController.h"
#include "map/LanternEngineIAP.h"
#include "map/MapFixture.h"
#include "state/ConfigPrefsController.h"

namespace castra {
namespace {

using engine::Prefs;

class OfferControllerTest : public test::OffersTest {
 protected:
  // The stored values must be in place before this call.
  OfferController* Create() { return engine::GameObject::Create("Offer")->AddComponent<OfferController>(); }
};

TEST_F(OfferControllerTest, FiguresOfASavedOffer) {
  Prefs::SetFloat("offerTimeLeft", 100);
  Prefs::SetInt("offerIndex", 0);
  Prefs::SetInt("currentOfferWave", 40);
  Prefs::SetInt("currentOfferRatio", 30);
  OfferController* offer = Create();
  EXPECT_TRUE(offer->offerActive);
  EXPECT_EQ(offer->gemsToGive, 120);
  EXPECT_EQ(offer->goldToGive, 11520);
  EXPECT_EQ(offer->xpToGive, 9);
  // 100 seconds are one minute and 40 seconds.
  EXPECT_EQ(offer->FormatTimer(), "00:01:40");
}

// A stored wave so high that the gold passes the int range gives the most an int holds.
TEST_F(OfferControllerTest, AHugeStoredWaveHoldsTheGoldAtTheIntRange) {
  Prefs::SetFloat("offerTimeLeft", 100);
  Prefs::SetInt("offerIndex", 0);
  Prefs::SetInt("currentOfferRatio", 30);
  // The first wave is large but fits an int, the second is the largest int itself. Both must stop
  // at 2147483647 instead of wrapping round to a negative amount, while the xp stays at 9 as for
  // wave 40.
  for (const int wave : {100000000, 2147483647}) {
    Prefs::SetInt("currentOfferWave", wave);
    OfferController* offer = Create();
    EXPECT_EQ(offer->goldToGive, 2147483647) << wave;
    EXPECT_EQ(offer->xpToGive, 9) << wave;
    engine::Destroy(offer->gameObject());
  }
}

TEST_F(OfferControllerTest, ASavedOfferCountsDownInUnscaledTimeAndEnds) {
  Prefs::SetFloat("offerTimeLeft", 90);
  Prefs::SetInt("offerWave", 0);
  OfferController* offer = Create();
  RunSeconds(60);
  EXPECT_TRUE(offer->offerActive);
  // 90 less 60 seconds leaves 30, with a tenth allowed for the frame steps.
  EXPECT_NEAR(Prefs::GetFloat("offerTimeLeft", 0), 30, 0.1f);
  // One second more than is left, so the end is surely passed and the time stops at 0.
  RunSeconds(31);
  EXPECT_FALSE(offer->offerActive);
  EXPECT_EQ(Prefs::GetFloat("offerTimeLeft", -1), 0);
  EXPECT_EQ(Prefs::GetInt("offerWave", 0), 25);
  EXPECT_EQ(Prefs::GetInt("openedOffer", -1), 0);
}

TEST_F(OfferControllerTest, WithoutAnOfferANewRatioIsDrawnAndStored) {
  // The ratio is random, so forty draws are made to test its range of 25 to 34, both ends
  // included. The key is deleted each time, so a value found afterwards is a new one.
  for (int i = 0; i < 40; ++i) {
    Prefs::DeleteKey("currentOfferRatio");
    OfferController* offer = Create();
    EXPECT_FALSE(offer->offerActive);
    const int ratio = Prefs::GetInt("currentOfferRatio", -1);
    EXPECT_GE(ratio, 25);
    EXPECT_LE(ratio, 34);
    engine::Destroy(offer->gameObject());
  }
}

// The timed offer opens from its first wave on, once its countdown of waves has run out,
// on the home screen and when the store has answered.
TEST_F(OfferControllerTest, AvailableFromItsFirstWave) {
  using C = ConfigPrefsController;
  MainController::worldScreen = WorldScreen::Upgrade;
  LanternEngineIAP::offersExist = true;
  OfferController* offer = Create();
  struct Row {
    int wave, wavesLeft;
    bool available;
  };
  // One wave too early, exactly on time, one later, and on time but with a wave still to wait.
  const Row rows[] = {{C::offerMinWave - 1, 0, false}, {C::offerMinWave, 0, true}, {C::offerMinWave + 1, 0, true},
                      {C::offerMinWave, 1, false}};
  for (const Row& r : rows) {
    Prefs::SetInt("playerWave", r.wave);
    Prefs::SetInt("offerWave", r.wavesLeft);
    EXPECT_EQ(offer->IsAvailable(), r.available) << r.wave << " " << r.wavesLeft;
  }
  // The flag is static, so it is put back for the tests that follow.
  LanternEngineIAP::offersExist = false;
}

}  // namespace
}  // namespace castra
