#pragma once
// The card types the player state holds. Effects and grades are stored as their integer
// values in the card lists; a battle slot counts as filled when its effect is not None.
namespace castra {

enum class CardEffect : int {
  None = 0,
  HeroesDamage = 1,
  MeleeDamage = 2,
  JavalineDamage = 3,
  SpearDamage = 4,
  CavalryDamage = 5,
  ArcherDamage = 6,
  TowerDamage = 7,
  CatapultDamage = 8,
  SkillCooldown = 9,
  ExtraWallLife = 10,
};
inline constexpr int kCardEffectLast = 10;

enum class CardGrade : int { Bronze = 0, Silver = 1, Gold = 2 };
inline constexpr int kCardGradeLast = 2;

enum class CardType : int { Defensive = 0, Offensive = 1 };

// The enumerator names, as analytics and logs spell them ("" outside the enumeration).
const char* CardEffectName(CardEffect effect);
const char* CardGradeName(CardGrade grade);

// One card value. A default card is the empty slot: no effect, bronze.
struct CardBase {
  CardType type = CardType::Defensive;
  CardGrade grade = CardGrade::Bronze;
  CardEffect effect = CardEffect::None;
  float bonusValue = 0;  // the effect's percent at this grade

  CardBase() = default;
  // An empty card for None; otherwise offensive exactly for effects 1 to 5.
  CardBase(CardEffect effect_, CardGrade grade_);

  // The card's place within its type: 0 to 4 for every real card.
  int GetCardTypeEffectIndex() const;
};

}  // namespace castra
