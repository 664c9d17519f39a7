/*
 * Hands out pointers to the static battle multipliers by card effect, so a write through
 * Multiplier changes what CohortMultiplier returns for the matching cohorts until
 * ResetActivatedPowers puts 1 back.
 */
#include "battle/CardPowers.h"

namespace castra {

float* CardPowers::Multiplier(CardEffect effect) {
  switch (effect) {
    case CardEffect::HeroesDamage: return &Power_Attack_DamageHero;
    case CardEffect::MeleeDamage: return &Power_Attack_DamageMelee;
    case CardEffect::JavalineDamage: return &Power_Attack_DamageJavaline;
    case CardEffect::SpearDamage: return &Power_Attack_DamageSpear;
    case CardEffect::CavalryDamage: return &Power_Attack_DamageCavalry;
    case CardEffect::ArcherDamage: return &Power_Defence_DamageArcher;
    case CardEffect::TowerDamage: return &Power_Defence_DamageTower;
    case CardEffect::CatapultDamage: return &Power_Defence_DamageCatapult;
    case CardEffect::SkillCooldown: return &Power_Defence_SkillCooldown;
    case CardEffect::ExtraWallLife: return &Power_Defence_WallLife;
    case CardEffect::None: break;
  }
  return nullptr;
}

float CardPowers::CohortMultiplier(bool isHero, CohortType type, CohortSubType subType) {
  if (isHero) return Power_Attack_DamageHero;
  // Tested before the subtype, so a siege cohort gets 1 even if its subtype has a multiplier of
  // its own.
  if (type == CohortType::Siege) return 1;
  switch (subType) {
    case CohortSubType::Spear: return Power_Attack_DamageSpear;
    case CohortSubType::Mounted: return Power_Attack_DamageCavalry;
    case CohortSubType::Javaline: return Power_Attack_DamageJavaline;
    case CohortSubType::None: break;
  }
  return type == CohortType::Mixed ? Power_Attack_DamageMelee : 1.0f;
}

void CardPowers::ResetActivatedPowers() {
  // The result is dereferenced without a null test, so each value from 1 to kCardEffectLast needs
  // its own case in Multiplier.
  for (int e = 1; e <= kCardEffectLast; ++e) *Multiplier(static_cast<CardEffect>(e)) = 1;
}

}  // namespace castra
