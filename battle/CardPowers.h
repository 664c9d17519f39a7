#pragma once
#include "state/CardBase.h"
#include "state/CohortTypes.h"

namespace castra {

// The ten battle multipliers the slotted cards give, in effect order: what the battle reads
// of the cards. They are 1 unless a slot is filled, and never below 1. The map's
// CardsController fills them from the slots before a battle and clears them after; the
// battle owns them so it needs nothing of the card collection.
struct CardPowers {
  static inline float Power_Attack_DamageHero = 1;
  static inline float Power_Attack_DamageMelee = 1;
  static inline float Power_Attack_DamageJavaline = 1;
  static inline float Power_Attack_DamageSpear = 1;
  static inline float Power_Attack_DamageCavalry = 1;
  static inline float Power_Defence_DamageArcher = 1;
  static inline float Power_Defence_DamageTower = 1;
  static inline float Power_Defence_DamageCatapult = 1;
  static inline float Power_Defence_SkillCooldown = 1;
  static inline float Power_Defence_WallLife = 1;

  // The multiplier of an effect (null for None).
  static float* Multiplier(CardEffect effect);
  // The damage multiplier a friendly cohort of that kind gets: heroes, plain melee,
  // javelins, spears and cavalry have theirs; every other kind gets 1.
  static float CohortMultiplier(bool isHero, CohortType type, CohortSubType subType);
  // Every multiplier back to 1.
  static void ResetActivatedPowers();
};

}  // namespace castra
