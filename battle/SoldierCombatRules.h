#pragma once
#include "battle/CohortEnums.h"

namespace castra {

// The arithmetic of a soldier's strikes, throws and kill rewards, with every input passed
// in, so that tables of cases can check it without a battlefield. Bonuses are shares of
// the base added on top; the war cry and the crit grow on what was added before them.
// It never reads the store or the battlefield.
struct SoldierCombatRules {
  // What one strike or throw depends on besides the striker's own attack.
  struct Modifiers {
    float atkBonus = 1;               // the cohort's multiplier of every hit
    CohortSubType striker = CohortSubType::None;
    bool hasTarget = false;           // counters need a target soldier
    CohortSubType target = CohortSubType::None;
    bool commanderAura = false;       // escort of the Roman commander
    bool warCry = false;              // in force and the striker is Roman
    float warCryFactor = 0;           // W
    bool videoBonus = false;          // in force and the striker is Roman
    float extraDamageAmount = 0;
  };

  // The war-cry factor W of a technology level.
  static float WarCryFactor(int warCryLevel);

  // A melee strike: a = attack × bonus; b = commander share + counter + war cry + video.
  static float MeleeDamage(float statsATK, const Modifiers& m);
  // A javelin: base = ranged attack × bonus, then the counter, the war cry, the crit (when
  // `critical`) and the video bonus.
  static float JavelinDamage(float statsRATK, const Modifiers& m, bool critical);

  // Money and experience of one kill at wave w of n soldiers, with the kill technologies.
  static float KillReward(int wave, int amountSoldiers, int incomeKillLevel, bool extraMoney);
  static float KillExp(int wave, int amountSoldiers, int experienceKillLevel);
};

}  // namespace castra
