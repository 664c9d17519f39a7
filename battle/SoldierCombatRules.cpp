/*
 * Works out damage and kill rewards from the arguments and the balance values in
 * ConfigPrefsController, keeping no state. Each damage method scales the attack by the cohort's
 * multiplier, gathers the bonuses in a second sum and returns both together, so the order of the
 * additions decides which bonuses build on others.
 */
#include "battle/SoldierCombatRules.h"

#include <algorithm>

#include "state/ConfigPrefsController.h"

namespace castra {

using C = ConfigPrefsController;

float SoldierCombatRules::WarCryFactor(int warCryLevel) {
  return C::generalPowerWarCryDamageBase + C::generalPowerWarCryDamagePerLevel * static_cast<float>(warCryLevel);
}

float SoldierCombatRules::MeleeDamage(float statsATK, const Modifiers& m) {
  const float a = statsATK * m.atkBonus;
  float b = 0;
  if (m.commanderAura) b = a * C::heroeRomanCommanderAttack;
  if (m.hasTarget) {
    if (m.striker == CohortSubType::Spear && m.target == CohortSubType::Mounted) b += a * C::bonusDamageSpearVsMounted;
    if (m.striker == CohortSubType::Mounted && m.target == CohortSubType::Javaline)
      b += a * C::bonusDamageMountedVsJavaline;
  }
  // The war cry also raises the aura and counter shares, the video bonus only the base: with a at
  // 100, b at 20, a factor of 0.5 and a video share of 0.1, b becomes 20 + 60 + 10 = 90 and the
  // strike 190.
  if (m.warCry) b += (a + b) * m.warCryFactor;
  if (m.videoBonus) b += a * m.extraDamageAmount;
  return a + b;
}

float SoldierCombatRules::JavelinDamage(float statsRATK, const Modifiers& m, bool critical) {
  const float base = statsRATK * m.atkBonus;
  float f = 0;
  if (m.hasTarget && m.striker == CohortSubType::Javaline && m.target == CohortSubType::Spear)
    f += base * C::bonusDamageJavalineVsSpear;
  if (m.warCry) f += (base + f) * m.warCryFactor;
  // The crit builds on the war cry: a base of 100 with a factor of 0.5 and a crit share of 1 goes
  // to 150, then 300.
  if (critical) f += (base + f) * C::heroeGladiatorCriticalHitDamage;
  if (m.videoBonus) f += base * m.extraDamageAmount;
  return base + f;
}

float SoldierCombatRules::KillReward(int wave, int amountSoldiers, int incomeKillLevel, bool extraMoney) {
  // The income formula divides by the wave's soldier count; outside a home wave it is 0.
  float m = C::GetUnitsBarbarianIncomeMoney(wave, std::max(1, amountSoldiers));
  m += m * C::generalBaseIncomeKillPerLevel * static_cast<float>(incomeKillLevel);
  // Taken of the sum the kill technology has already raised: 10 raised by a fifth is 12, and a
  // share of 0.5 makes it 18.
  if (extraMoney) m += m * C::heroeArcaniExtraMoney;
  return m;
}

float SoldierCombatRules::KillExp(int wave, int amountSoldiers, int experienceKillLevel) {
  const float x = C::GetUnitsBarbarianIncomeExp(wave, std::max(1, amountSoldiers));
  return x + x * C::generalBaseExperienceKillPerLevel * static_cast<float>(experienceKillLevel);
}

}  // namespace castra
