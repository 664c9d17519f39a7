// Invasions and colony defences fought the player's way (map, tap, window, start) by the
// headless runner, to both of their outcomes.
#include <gtest/gtest.h>

#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "map/MapController.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/BattleFingerprint.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class HeadlessCampaignTest : public test::TestWorld {
 protected:
  HeadlessCampaignTest() { HeadlessBattle::ResetProcessState(); }
  ~HeadlessCampaignTest() override {
    HeadlessBattle::ResetProcessState();
    MapController::mapMode = MapMode::Invasion;
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
  }
};

TEST_F(HeadlessCampaignTest, InvasionsAndDefencesReachBothOutcomesAndLeaveTheMapBehind) {
  struct Case {
    bool defend, veteran;
    const char* outcome;
    int city = 2;
  };
  // City 1 is the first tour's guided conquest: a new player's lone cohort takes it.
  for (const Case& k : {Case{false, false, "defeat"}, Case{false, true, "victory"}, Case{false, false, "victory", 1},
                        Case{true, false, "defeat"}, Case{true, true, "victory"}}) {
    HeadlessBattle::ResetProcessState();
    engine::Prefs::DeleteAll();
    if (k.veteran) {
      HeadlessBattle::WriteVeteranStore();
      engine::Prefs::SetFloat(keys::kPlayerMoney, 1e6f);  // the whole army, paid
    }
    const int city = k.city;
    HeadlessBattle battle({.wave = 0, .autoplay = true, .city = city, .defendColony = k.defend});
    ASSERT_TRUE(battle.Start()) << k.defend << k.veteran;
    EXPECT_EQ(MainController::worldScreen, k.defend ? WorldScreen::DefendStarted : WorldScreen::AttackStarted);
    while (battle.StepFrame()) {
    }
    const BattleReport& r = battle.report();
    EXPECT_EQ(r.outcome, k.outcome) << k.defend << k.veteran << city;
    // The veteran's general fires his powers in an invasion as in a defence.
    if (k.veteran) {
      EXPECT_GT(battle.autoplayer().warCries(), 0) << k.defend;
      EXPECT_GT(battle.autoplayer().showers(), 0) << k.defend;
    }
    EXPECT_EQ(r.wave, city);
    Run(3);
    EXPECT_EQ(world.scenes().activeSceneName(), "MapScene");
    if (!k.defend) {
      EXPECT_EQ(P::CitiesConquered[static_cast<size_t>(city)], std::string(k.outcome) == "victory");
    }
    if (k.defend) {
      EXPECT_EQ(P::CitiesStars[static_cast<size_t>(city)], k.veteran ? 1 : 0);
    }
  }
}

TEST_F(HeadlessCampaignTest, AnEmpireLargeEnoughForAMercenaryStillInvadesPastItsAnnouncement) {
  // Every city but the first is held: the map announces a mercenary over itself on entry.
  for (int i = 2; i < P::kCityCount; ++i) engine::Prefs::SetInt(IndexedKey(keys::kCitiesConqueredPrefix, i), 1);
  HeadlessBattle battle({.wave = 0, .autoplay = true, .city = 1});
  ASSERT_TRUE(battle.Start());
  EXPECT_EQ(MainController::worldScreen, WorldScreen::AttackStarted);
}

// The road to a battle and back is tuned for speed, never for a different fight: every
// frame from the start to the map's return, the report and the store must come out as they
// always have. Play time alone may change, as the runner comes through the screens faster.
// (The defence's figure moved once: the colonies pay on the map too, so their clock runs
// there and their income reaches the battle earlier.)
TEST_F(HeadlessCampaignTest, KnownCampaignBattlesAreFoughtAndStoredExactlyAsBefore) {
  struct Case {
    bool defend;
    uint64_t expected;
  };
  // The won defence first: what its outcome leaves behind must not reach the invasion.
  for (const Case& k : {Case{true, 13037477912453244122u}, Case{false, 8557884710460171761u}}) {
    engine::Prefs::UseMemoryStore();
    HeadlessBattle::ResetProcessState();
    HeadlessBattle::WriteVeteranStore();
    const int late = HeadlessBattle::WriteLateEmpire();
    engine::World w;
    w.SetClock(std::make_unique<engine::ManualClock>());
    w.random().Seed(1);
    HeadlessBattle battle({.wave = 0, .autoplay = true, .city = k.defend ? 2 : late, .defendColony = k.defend});
    ASSERT_TRUE(battle.Start()) << k.defend;
    test::Fnv h;
    while (battle.StepFrame()) h.MixValue(test::Fingerprint(battle.main()));
    BattleReport r = battle.report();
    EXPECT_EQ(r.outcome, k.defend ? "victory" : "defeat");
    r.playTime = 0;
    h.Mix(r.ToJson());
    h.MixValue(test::StoreFingerprint(keys::kPlayTime));
    EXPECT_EQ(h.value(), k.expected) << (k.defend ? "colony 2 defended" : "the late city invaded");
  }
}

TEST_F(HeadlessCampaignTest, ACityOutOfReachStartsNoBattle) {
  HeadlessBattle battle({.wave = 0, .autoplay = true, .city = 120});
  EXPECT_FALSE(battle.Start());
  EXPECT_TRUE(log.Contains("cannot be reached from the empire"));
}

}  // namespace
}  // namespace castra
