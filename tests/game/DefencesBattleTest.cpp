// A veteran's city fights a late home wave with every defence: the scripted player fires
// the towers, aims both catapults and both showers through the aiming zone and calls the
// war cry; the wall archers shoot by themselves.
#include <memory>

#include "battle/ArrowBehaviour.h"
#include "battle/ArrowVoltBehaviour.h"
#include "battle/BattleTags.h"
#include "battle/UpgradesController.h"
#include "battle/WallArcher.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class DefencesBattleTest : public test::TestWorld {
 protected:
  ~DefencesBattleTest() override {
    HeadlessBattle::ResetProcessState();
    engine::Prefs::UseMemoryStore();
  }
};

struct Seen {
  int bolts = 0, arrows = 0, archerArrows = 0;
  bool warCry = false;
  int towers = 0, catapults = 0, archers = 0;
};

// One battle in a world of its own; what the defences put on the field, frame by frame.
BattleReport Fight(unsigned seed, Seen& seen, int& volleys, int& catapults, int& warCries, int& showers) {
  engine::Prefs::UseMemoryStore();
  HeadlessBattle::ResetProcessState();
  HeadlessBattle::WriteVeteranStore();
  engine::World w;
  w.SetClock(std::make_unique<engine::ManualClock>());
  w.random().Seed(seed);
  HeadlessBattle battle({.wave = 80, .autoplay = true});
  EXPECT_TRUE(battle.Start());
  if (UpgradesController* field = battle.main()->upgradesController()) {
    for (auto* t : field->towersController()) seen.towers += t != nullptr;
    for (auto* c : field->catapultsController()) seen.catapults += c != nullptr;
  }
  seen.archers = static_cast<int>(w.FindObjectsOfType<WallArcher>().size());
  while (battle.StepFrame()) {
    seen.bolts = std::max(seen.bolts, static_cast<int>(w.FindObjectsOfType<ArrowVoltBehaviour>().size()));
    seen.arrows = std::max(seen.arrows, static_cast<int>(w.FindObjectsOfType<ArrowBehaviour>().size()));
    int fromArchers = 0;
    for (auto* a : w.FindObjectsOfType<ArrowBehaviour>()) fromArchers += a->gameObject()->tag() == tags::kArrowDefence;
    seen.archerArrows = std::max(seen.archerArrows, fromArchers);
    seen.warCry = seen.warCry || UpgradesController::isWarcryActive;
  }
  volleys = battle.autoplayer().volleys();
  catapults = battle.autoplayer().catapultShots();
  warCries = battle.autoplayer().warCries();
  showers = battle.autoplayer().showers();
  return battle.report();
}

TEST_F(DefencesBattleTest, EveryDefenceFiresAndTheSameSeedFightsTheSameBattle) {
  Seen a, b;
  int va, ca, wa, sa, vb, cb, wb, sb;
  const BattleReport r = Fight(3, a, va, ca, wa, sa);
  EXPECT_GE(a.towers, 4);
  EXPECT_EQ(a.catapults, 2);
  EXPECT_GT(a.archers, 10);
  EXPECT_GT(va, 0);
  EXPECT_GT(ca, 1);
  EXPECT_GT(wa, 0);
  EXPECT_GT(sa, 1);
  EXPECT_GT(a.bolts, 0);
  EXPECT_GT(a.arrows, 0);
  EXPECT_GT(a.archerArrows, 0);  // the wall archers shoot too
  EXPECT_TRUE(a.warCry);
  EXPECT_NE(r.outcome, "unfinished") << r.ToJson() << " volleys " << va << " catapults " << ca << " showers " << sa;
  EXPECT_GT(r.enemiesKilled, 0);
  const BattleReport again = Fight(3, b, vb, cb, wb, sb);
  EXPECT_EQ(again.ToJson(), r.ToJson());
  EXPECT_EQ(vb, va);
  EXPECT_EQ(cb, ca);
  EXPECT_EQ(sb, sa);
}

}  // namespace
}  // namespace castra
