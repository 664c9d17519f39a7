// Whole home waves fought headless, soldier against soldier, to their outcome: who wins,
// what the flow saves, and what must hold in every frame of a battle.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/UpgradesController.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternEventHandler.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/BattleFingerprint.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using test::ForEachSoldier;
using test::Fingerprint;

uint64_t Key(const engine::Object& o) { return (static_cast<uint64_t>(o.id().slot) << 32) | o.id().generation; }

class WholeBattleTest : public test::TestWorld {
 protected:
  WholeBattleTest() {
    HeadlessBattle::ResetProcessState();
    LanternEventHandler::onEnemyKill.AddCallback([this] {
      ++kills;
      if (onKill) onKill();
    });
  }
  ~WholeBattleTest() override {
    LanternEventHandler::onEnemyKill.RemoveAllCallbacks();
    HeadlessBattle::ResetProcessState();
    engine::Prefs::UseMemoryStore();
  }

  // One battle in a world of its own, on a fresh store (a veteran's when asked), calling
  // `perFrame` after every frame.
  BattleReport Fight(HeadlessBattle::Options options, unsigned seed, bool veteran,
                     const std::function<void(MainController*)>& perFrame = {}) {
    engine::Prefs::UseMemoryStore();
    HeadlessBattle::ResetProcessState();
    if (veteran) HeadlessBattle::WriteVeteranStore();
    engine::World w;
    w.SetClock(std::make_unique<engine::ManualClock>());
    w.random().Seed(seed);
    HeadlessBattle battle(options);
    EXPECT_TRUE(battle.Start());
    while (battle.StepFrame())
      if (perFrame) perFrame(battle.main());
    // The frame that ended the run counts too: a kill in it must be seen.
    if (MainController* m = battle.main(); m && perFrame) perFrame(m);
    return battle.report();
  }
  int kills = 0;
  std::function<void()> onKill;
};

TEST_F(WholeBattleTest, AnAutoplayedVeteranWinsAnEarlyWaveAndTheWinIsSaved) {
  const BattleReport r = Fight({.wave = 5, .autoplay = true}, 7, true);
  EXPECT_EQ(r.outcome, "victory");
  EXPECT_EQ(r.enemiesKilled, 8);  // wave 5 brings eight soldiers
  EXPECT_EQ(r.enemiesKilled, kills);
  EXPECT_GT(r.moneyGained, 0.0f);
  EXPECT_EQ(r.gateLife, 4100.0f);  // wall level 80: untouched
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerWave), 6);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerVictories), 1);
  EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), r.moneyGained);
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
}

TEST_F(WholeBattleTest, AnIdleEmptyStoreLosesALateWave) {
  const BattleReport r = Fight({.wave = 61}, 3, false);
  EXPECT_EQ(r.outcome, "defeat");
  EXPECT_EQ(r.gateLife, 0.0f);
  EXPECT_EQ(r.enemiesKilled, 0);
  EXPECT_EQ(r.soldiersLost, 0);
  EXPECT_LT(r.battleSeconds, 300.0);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerWave), 61);  // a lost wave keeps its number
  EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
}

// What holds in every frame of a contested battle: a fallen soldier never acts again, no
// soldier is ever healthier than its cohort's full health (a Roman commander's escort, the
// one exception, never takes the field here), and every enemy that falls or flees is paid
// for once and only once.
TEST_F(WholeBattleTest, InvariantsHoldInEveryFrameOfContestedBattles) {
  struct Case {
    int wave;
    unsigned seed;
  };
  for (Case c : {Case{10, 1}, Case{20, 2}, Case{20, 3}}) {
    kills = 0;
    struct Gone {
      CohortSoldierState state;
      engine::Vec3 position;
      float health;
    };
    std::map<uint64_t, Gone> gone;
    std::set<uint64_t> enemiesGone, paid;
    int violations = 0;
    // Whom each kill paid for, seen as it is paid: the frame that ends the wave clears the
    // field before any frame is looked at.
    MainController* current = nullptr;
    onKill = [&] {
      ForEachSoldier(current, [&](const Cohort&, const CohortSoldier& s, bool enemy) {
        if (enemy && s.rewardGiven()) paid.insert(Key(s));
      });
    };
    const BattleReport r = Fight({.wave = c.wave, .autoplay = true}, c.seed, false, [&](MainController* main) {
      current = main;
      ForEachSoldier(main, [&](const Cohort& cohort, const CohortSoldier& s, bool enemy) {
        const bool roman = cohort.perk == HeroeType::RomanCommander && !cohort.isHeroe;
        if (!roman && s.statsHP > cohort.statsMaxHP() + 1e-3f) ++violations;
        const uint64_t key = Key(s);
        auto it = gone.find(key);
        if (it != gone.end()) {
          // Final states stay final; the fallen lie still and heal never.
          if (s.state != it->second.state) ++violations;
          if (s.state == CohortSoldierState::Dead && s.transform().position() != it->second.position) ++violations;
          if (s.statsHP > it->second.health) ++violations;
          return;
        }
        if (s.state != CohortSoldierState::Dead && s.state != CohortSoldierState::Flee) return;
        gone[key] = {s.state, s.transform().position(), s.statsHP};
        if (enemy) {
          enemiesGone.insert(key);
          if (!s.rewardGiven()) ++violations;
        }
      });
    });
    EXPECT_NE(r.outcome, "unfinished") << c.wave;
    EXPECT_EQ(violations, 0) << c.wave << " seed " << c.seed;
    EXPECT_EQ(static_cast<size_t>(kills), paid.size()) << c.wave << " seed " << c.seed;
    EXPECT_TRUE(std::includes(paid.begin(), paid.end(), enemiesGone.begin(), enemiesGone.end()));
    EXPECT_EQ(r.enemiesKilled, kills);
    EXPECT_GT(r.soldiersLost + r.enemiesKilled, 0) << "the battle was contested";
  }
}

TEST_F(WholeBattleTest, TheSameSeedGivesTheSameBattleFrameForFrame) {
  std::vector<uint64_t> first, second, other;
  const BattleReport a = Fight({.wave = 20, .autoplay = true}, 11, false, [&](MainController* m) { first.push_back(Fingerprint(m)); });
  const BattleReport b = Fight({.wave = 20, .autoplay = true}, 11, false, [&](MainController* m) { second.push_back(Fingerprint(m)); });
  const BattleReport c = Fight({.wave = 20, .autoplay = true}, 12, false, [&](MainController* m) { other.push_back(Fingerprint(m)); });
  EXPECT_EQ(a.ToJson(), b.ToJson());
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  EXPECT_NE(first, other);  // another seed, another battle
}

// Every frame's fingerprint and the report, folded into one number.
uint64_t Fold(const std::vector<uint64_t>& frames, const BattleReport& r) {
  uint64_t h = 1469598103934665603ull;
  for (uint64_t f : frames) h = (h ^ f) * 1099511628211ull;
  for (char ch : r.ToJson()) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  return h;
}

// The engine's hot paths are tuned for speed, never for a different fight: this battle
// must come out exactly as it always has, bit for bit. A deliberate change to the game
// (a rule, a number, the physics) changes the value; a speed-up never may.
TEST_F(WholeBattleTest, AKnownBattleIsFoughtExactlyAsBefore) {
  std::vector<uint64_t> frames;
  const BattleReport late =
      Fight({.wave = 80, .autoplay = true}, 1, true, [&](MainController* m) { frames.push_back(Fingerprint(m)); });
  EXPECT_EQ(late.outcome, "victory");
  EXPECT_EQ(Fold(frames, late), 11947823891715158925u) << "home wave 80, every defence firing";
}

}  // namespace
}  // namespace castra
