// Recording the installed version and converting a save from the older economy once.
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/Device.h"
#include "engine/Prefs.h"

namespace castra {
namespace {

using engine::Prefs;
using P = PlayerPrefsController;
using C = ConfigPrefsController;

class Migration : public test::StateTest {
 protected:
  ~Migration() override { C::rewardWavesGems = 5; }
  // A save from before versions: money stored, no version keys.
  void LegacySave(int wave) {
    Prefs::SetFloat("playerMoney", 500);
    Prefs::SetInt("playerWave", wave);
  }
  bool Convert() {
    P::LoadInitial(false);
    return P::CheckNewVersionBalance(false);
  }
};

TEST_F(Migration, VersionTextsAndWhatIsRecorded) {
  struct Case {
    const char* appVersion;
    const char* recorded;
  };
  for (Case c : {Case{"1.0.0", "1.0.0"}, Case{"2.0", "2.0.0"}, Case{"3..4.5.6", "3.4.5"}, Case{"2.x.1", "2.0.1"},
                 Case{"", "0.0.0"}, Case{"1.99999999999.0", "1.0.0"}}) {
    ResetState();
    engine::Device::Info().appVersion = c.appVersion;
    EXPECT_EQ(P::GetCurrentVersion(), c.recorded) << c.appVersion;
    EXPECT_FALSE(P::CheckNewVersionBalance(false));  // a new installation converts nothing
    EXPECT_EQ(P::GetCurrentVersion(), c.recorded);   // now from the stored keys
    EXPECT_EQ(Prefs::PendingChanges(), 0u);
  }
}

TEST_F(Migration, LegacySavesGetGemsAndVictoriesFromTheirWave) {
  struct Case {
    int wave, gems, victories;
  };
  for (Case c : {Case{35, 15, 4}, Case{10, 5, 9}, Case{11, 5, 0}}) {
    ResetState();
    LegacySave(c.wave);
    EXPECT_TRUE(Convert()) << c.wave;
    EXPECT_EQ(P::playerGems(), c.gems) << c.wave;
    EXPECT_EQ(Prefs::GetInt("playerVictories"), c.victories) << c.wave;
    EXPECT_EQ(Prefs::GetInt("legacyUser"), 1);
    EXPECT_FALSE(P::CheckNewVersionBalance(false));  // once per saved game
  }
  // A tutorial restart is never converted, though money is stored again.
  ResetState();
  LegacySave(35);
  P::LoadInitial(true);
  EXPECT_FALSE(P::CheckNewVersionBalance(true));
}

TEST_F(Migration, HeroesMercenariesColoniesAndTechnologies) {
  C::rewardWavesGems = 1000;
  LegacySave(11);                      // one decade: 1000 gems before the refunds
  Prefs::SetInt("heroLevel_0", 25);    // 400 to buy, 25 x 2 for its levels
  Prefs::SetInt("heroLevel_3", 1);     // 100 to buy, nothing for level 1
  Prefs::SetInt("mercenary_2", 1);     // 35
  for (int i = 1; i <= 7; ++i) Prefs::SetInt("citiesConquered_" + std::to_string(i), 1);
  Prefs::SetInt("playerLevel", 80);    // unlocks 4 boulder-shower levels
  Prefs::SetInt("generalPowersCatapultsShower", 6);
  Prefs::SetInt("generalTowerDamage", 30);  // above the limit of 25
  ASSERT_TRUE(Convert());
  EXPECT_EQ(P::playerGems(), 1000 - 400 - 50 - 100 - 35);
  EXPECT_EQ(Prefs::GetInt("playerVictoriesMap"), 1);  // seven colonies
  EXPECT_EQ(Prefs::GetInt("generalPowersCatapultsShower"), 4);
  EXPECT_EQ(Prefs::GetInt("generalTowerDamage"), 25);
  EXPECT_EQ(P::playerExpPoints(), (80 - 1) * C::playerExperiencePointsPerLevel - 25 - 4 * 3);
  EXPECT_EQ(Prefs::GetFloat("playerExp", -1), 0);
}

}  // namespace
}  // namespace castra
