// The arithmetic of strikes, throws and kill rewards, as tables.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/SoldierCombatRules.h"
#include "state/ConfigPrefsController.h"

namespace castra {
namespace {

using M = SoldierCombatRules::Modifiers;
using Sub = CohortSubType;

// Sets only the pairing of striker and target and leaves the other modifiers at their defaults, so
// that each table row adds just the bonuses it is about.
M With(Sub striker, Sub target, bool hasTarget = true) {
  M m;
  m.striker = striker;
  m.target = target;
  m.hasTarget = hasTarget;
  return m;
}

TEST(SoldierCombatRules, MeleeBonusesAreSharesOfTheBaseAndTheWarCryGrowsOnWhatCameBefore) {
  struct Row {
    const char* what;
    M m;
    float expected;
  };
  M bonus = With(Sub::None, Sub::None);
  bonus.atkBonus = 1.5f;
  M commander = With(Sub::None, Sub::None);
  commander.commanderAura = true;
  // The same pairing earns 15 when there is a target. Without one the subtypes must be ignored and
  // the base of 10 stays.
  M noTarget = With(Sub::Spear, Sub::Mounted, false);
  M warCry = commander;
  warCry.warCry = true;
  warCry.warCryFactor = 0.3f;
  M video = With(Sub::None, Sub::None);
  video.videoBonus = true;
  video.extraDamageAmount = 0.5f;
  // Every added share at once, to fix the order: the war cry multiplies the base with the escort
  // and counter shares, while the video bonus counts on the base alone and is not raised by the
  // war cry.
  M all = With(Sub::Spear, Sub::Mounted);
  all.commanderAura = all.warCry = all.videoBonus = true;
  all.warCryFactor = 0.3f;
  all.extraDamageAmount = 0.2f;
  // The base is 10 throughout, so a counter is worth 5 and the commander's escort 2.5. Counters
  // need a matching pair; like against like gains nothing.
  const Row rows[] = {
      {"plain", With(Sub::None, Sub::None), 10},
      {"card multiplier", bonus, 15},
      {"commander's escort", commander, 12.5f},
      {"spear against a rider", With(Sub::Spear, Sub::Mounted), 15},
      {"rider against a javelin thrower", With(Sub::Mounted, Sub::Javaline), 15},
      {"spear against a spear", With(Sub::Spear, Sub::Spear), 10},
      {"rider against a rider", With(Sub::Mounted, Sub::Mounted), 10},
      {"no counter without a target", noTarget, 10},
      {"war cry on the commander's share: 10 + 2.5 + 12.5 x 0.3", warCry, 16.25f},
      {"video bonus", video, 15},
      // b = 2.5 + 5 = 7.5; + 17.5 x 0.3 = 12.75; + 10 x 0.2 = 14.75
      {"everything", all, 24.75f},
  };
  for (const Row& r : rows) EXPECT_FLOAT_EQ(SoldierCombatRules::MeleeDamage(10, r.m), r.expected) << r.what;
}

TEST(SoldierCombatRules, JavelinsCountTheSpearCounterTheWarCryTheCritAndTheVideoBonus) {
  M warCry = With(Sub::None, Sub::None);
  warCry.warCry = true;
  warCry.warCryFactor = 0.3f;
  M video = With(Sub::Javaline, Sub::Spear);
  video.videoBonus = true;
  video.extraDamageAmount = 0.5f;
  struct Row {
    const char* what;
    M m;
    bool critical;
    float expected;
  };
  // The counter goes by the striker's subtype, not by the weapon, so a spear soldier's javelin
  // gets none. The critical throw multiplies what the war cry has already raised: 13 + 13 x 15 =
  // 208, where the base alone would give 13 + 150 = 163. The video bonus is again a share of the
  // base, 5 and not 7.5.
  const Row rows[] = {
      {"plain", With(Sub::Javaline, Sub::Mounted), false, 10},
      {"javelin against a spear", With(Sub::Javaline, Sub::Spear), false, 15},
      {"a spear's javelin against a spear", With(Sub::Spear, Sub::Spear), false, 10},
      {"war cry", warCry, false, 13},
      {"the Gladiator's critical throw: 10 + 3 + 13 x 15", warCry, true, 208},
      {"counter and video bonus: 10 + 5 + 5", video, false, 20},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(SoldierCombatRules::JavelinDamage(10, r.m, r.critical), r.expected) << r.what;
  M bonus = With(Sub::None, Sub::None);
  // The attack bonus is a multiplier, not a share to add: 7 x 2 = 14.
  bonus.atkBonus = 2;
  EXPECT_FLOAT_EQ(SoldierCombatRules::JavelinDamage(7, bonus, false), 14);
}

TEST(SoldierCombatRules, TheWarCryFactorGrowsWithItsTechnology) {
  // Without the technology the war cry adds nothing; level 10 gives the 0.3 that the tables above
  // put in by hand.
  EXPECT_FLOAT_EQ(SoldierCombatRules::WarCryFactor(0), 0);
  EXPECT_FLOAT_EQ(SoldierCombatRules::WarCryFactor(10), 0.3f);
}

TEST(SoldierCombatRules, KillRewardsFollowTheWaveTheSoldierCountAndTheKillTechnologies) {
  // Money and experience are checked side by side because their bonuses differ: technology level 5
  // raises both by 2 %, while arcani raises only the money, by 15 %. Both are shared among the
  // soldiers of the wave, so 40 instead of 20 halves each.
  struct Row {
    int wave, soldiers, tech;
    bool arcani;
    float money, exp;
  };
  // Wave 10 of 20 soldiers: (3 + 36 x 10) / 20 money and (10 + 1 x 10) / 20 experience.
  const Row rows[] = {
      {10, 20, 0, false, 18.15f, 1.0f},
      {10, 20, 5, false, 18.15f * 1.02f, 1.02f},
      {10, 20, 5, true, 18.15f * 1.02f * 1.15f, 1.02f},
      {10, 40, 0, false, 9.075f, 0.5f},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(SoldierCombatRules::KillReward(r.wave, r.soldiers, r.tech, r.arcani), r.money, 1e-4f) << r.wave;
    EXPECT_NEAR(SoldierCombatRules::KillExp(r.wave, r.soldiers, r.tech), r.exp, 1e-5f) << r.wave;
  }
  // Outside a home wave the soldier count is 0: the reward stays a number.
  EXPECT_TRUE(std::isfinite(SoldierCombatRules::KillReward(10, 0, 0, false)));
}

}  // namespace
}  // namespace castra
