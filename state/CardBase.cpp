/*
 * Maps the card enums to their names and builds a card from an effect and a grade, taking its
 * percent from ConfigPrefsController.
 */
#include "state/CardBase.h"

#include "state/ConfigPrefsController.h"

namespace castra {

const char* CardEffectName(CardEffect effect) {
  static const char* const kNames[] = {"None",          "HeroesDamage", "MeleeDamage",    "JavalineDamage",
                                       "SpearDamage",   "CavalryDamage", "ArcherDamage",  "TowerDamage",
                                       "CatapultDamage", "SkillCooldown", "ExtraWallLife"};
  const int i = static_cast<int>(effect);
  return i >= 0 && i <= kCardEffectLast ? kNames[i] : "";
}

const char* CardGradeName(CardGrade grade) {
  switch (grade) {
    case CardGrade::Bronze: return "Bronze";
    case CardGrade::Silver: return "Silver";
    case CardGrade::Gold: return "Gold";
  }
  return "";
}

CardBase::CardBase(CardEffect effect_, CardGrade grade_) {
  // The grade is dropped as well: None with Gold still yields the bronze empty slot.
  if (effect_ == CardEffect::None) return;
  grade = grade_;
  effect = effect_;
  const int e = static_cast<int>(effect_);
  type = e >= 1 && e <= 5 ? CardType::Offensive : CardType::Defensive;
  bonusValue = ConfigPrefsController::GetCardEffectAmount(effect_, grade_);
}

// ArcherDamage (6) is the first defensive effect and gives 0, ExtraWallLife (10) gives 4; an empty
// slot gives -6.
int CardBase::GetCardTypeEffectIndex() const {
  const int e = static_cast<int>(effect);
  return type == CardType::Offensive ? e - 1 : e - 6;
}

}  // namespace castra
