/*
 * Tests the rules behind the cards: how slotted cards become damage, cooldown and wall
 * multipliers, which effects can be drawn, how owned cards are counted and how a battle consumes
 * them. Slots and the owned cards live in static player state, and multipliers are static too.
 * Filling a slot changes no multiplier until SetActivatedPowers runs, so the tests slot first,
 * activate next and read last. Owned cards are two parallel arrays of effect and grade.
 */
#include "map/CardsController.h"

#include <map>

#include "engine/Prefs.h"
#include "map/MapFixture.h"
#include "state/PrefsKeys.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using test::MapTest;

class CardsControllerTest : public MapTest {};

// Effect value e lands at index e - 1, so value 3 is read from m[2]. Multiplier returns a pointer
// that is dereferenced unchecked, so each value from 1 to 10 must have one.
std::array<float, 10> AllMultipliers() {
  std::array<float, 10> m{};
  for (int e = 1; e <= 10; ++e) m[static_cast<size_t>(e - 1)] = *CardsController::Multiplier(static_cast<CardEffect>(e));
  return m;
}

// One slotted card moves exactly its own multiplier, by its grade's percent.
TEST_F(CardsControllerTest, EachCardRaisesOnlyItsOwnMultiplier) {
  struct Case {
    CardEffect effect;
    CardGrade grade;
    float expected;
  };
  const Case cases[] = {
      {CardEffect::TowerDamage, CardGrade::Silver, 1.75f}, {CardEffect::HeroesDamage, CardGrade::Gold, 3.1f},
      {CardEffect::MeleeDamage, CardGrade::Bronze, 1.25f}, {CardEffect::SkillCooldown, CardGrade::Gold, 2.2f},
      {CardEffect::ExtraWallLife, CardGrade::Bronze, 1.1f}, {CardEffect::ArcherDamage, CardGrade::Gold, 2.8f},
      {CardEffect::CavalryDamage, CardGrade::Silver, 1.6f}, {CardEffect::CatapultDamage, CardGrade::Bronze, 1.3f},
  };
  for (const Case& c : cases) {
    // Empties the slots and multipliers, so a card from the previous case cannot raise a second
    // value.
    CardsController::ClearSelectedCards();
    Slot(0, c.effect, c.grade);
    CardsController::SetActivatedPowers();
    const auto m = AllMultipliers();
    for (int e = 1; e <= 10; ++e) {
      const float want = e == static_cast<int>(c.effect) ? c.expected : 1.0f;
      EXPECT_FLOAT_EQ(m[static_cast<size_t>(e - 1)], want) << CardEffectName(c.effect) << " vs effect " << e;
    }
  }
  // Three different slots: exactly three move; clearing puts all ten back to exactly 1.
  CardsController::ClearSelectedCards();
  Slot(0, CardEffect::TowerDamage, CardGrade::Silver);
  Slot(1, CardEffect::MeleeDamage, CardGrade::Gold);
  Slot(2, CardEffect::ExtraWallLife, CardGrade::Bronze);
  CardsController::SetActivatedPowers();
  int moved = 0;
  // Each comparison adds 0 or 1. Comparing floats exactly works because an untouched multiplier is
  // exactly 1, not a computed value near it.
  for (float v : AllMultipliers()) moved += v != 1.0f;
  EXPECT_EQ(moved, 3);
  CardsController::ClearSelectedCards();
  // No SetActivatedPowers call is needed here: clearing resets the multipliers as well as the
  // slots.
  for (float v : AllMultipliers()) EXPECT_EQ(v, 1.0f);
  for (const CardBase& s : P::cardsActivated) EXPECT_EQ(s.effect, CardEffect::None);
}

TEST_F(CardsControllerTest, CardValuesFollowTheirEffect) {
  const CardBase tower(CardEffect::TowerDamage, CardGrade::Silver);
  EXPECT_EQ(tower.type, CardType::Defensive);
  // The bonus is a percentage: 75 is what makes the silver tower multiplier 1.75.
  EXPECT_EQ(tower.bonusValue, 75);
  // This index is the effect's place within its own type, and the filtered lists below use the
  // same places: TowerDamage is at 1 in the defence list.
  EXPECT_EQ(tower.GetCardTypeEffectIndex(), 1);
  const CardBase hero(CardEffect::HeroesDamage, CardGrade::Gold);
  EXPECT_EQ(hero.type, CardType::Offensive);
  EXPECT_EQ(hero.GetCardTypeEffectIndex(), 0);
  const CardBase none(CardEffect::None, CardGrade::Gold);
  // A card without an effect drops the grade it was given, so Gold becomes Bronze and the bonus is
  // 0.
  EXPECT_EQ(none.grade, CardGrade::Bronze);
  EXPECT_EQ(none.bonusValue, 0);
}

// The pool grows with the player's unlocks, in a fixed order.
TEST_F(CardsControllerTest, DrawPoolFollowsTheUnlocks) {
  using E = CardEffect;
  const std::vector<E> base = {E::MeleeDamage, E::SkillCooldown, E::ArcherDamage, E::ExtraWallLife, E::TowerDamage};
  struct Case {
    const char* name;
    int wall, hero2, spear, mounted, ranged;
    std::vector<E> extra;
  };
  // The wall has to be above 20 to add the catapult card, so 20 and 21 test both sides of the
  // limit. The other extras need their own hero or technology level.
  const Case cases[] = {
      {"new player", 0, 0, 0, 0, 0, {}},
      {"wall 20", 20, 0, 0, 0, 0, {}},
      {"wall 21", 21, 0, 0, 0, 0, {E::CatapultDamage}},
      {"everything", 30, 1, 1, 2, 1,
       {E::CatapultDamage, E::HeroesDamage, E::SpearDamage, E::CavalryDamage, E::JavalineDamage}},
      {"ranged only", 0, 0, 0, 0, 3, {E::JavalineDamage}},
  };
  for (const Case& c : cases) {
    // All five levels are written for each case, because they are static and would carry over from
    // the case before.
    P::WallLvl = c.wall;
    P::heroeLvl[2] = c.hero2;
    P::UnitsTechSpear[0] = c.spear;
    P::UnitsTechMounted[0] = c.mounted;
    P::UnitsTechRanged[0] = c.ranged;
    std::vector<E> want = base;
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    // Compares order as well as content: a seeded draw picks from this list, so reordering it
    // would change which cards a seed gives.
    EXPECT_EQ(CardsController::DrawCandidates(), want) << c.name;
  }
}

// Same seed and same player state, same cards; the draw keeps the collection as it was
// and covers the whole pool evenly.
TEST_F(CardsControllerTest, SeededDrawRepeatsAndLeavesTheCollection) {
  // Reseeds before each run of 20 draws, so two runs with one seed start from the same generator
  // state.
  auto draw = [this](uint32_t seed) {
    world.random().Seed(seed);
    std::vector<std::pair<CardEffect, CardGrade>> cards;
    for (int i = 0; i < 20; ++i) {
      // The argument is the grade as a number, cycling 0, 1, 2; the second card is therefore
      // Silver.
      CardBase c = CardsController::DrawCard(i % 3);
      cards.push_back({c.effect, c.grade});
    }
    return cards;
  };
  const auto a = draw(7);
  EXPECT_EQ(a, draw(7));
  EXPECT_NE(a, draw(8));
  EXPECT_TRUE(P::cardEffectArray.empty());
  EXPECT_TRUE(P::cardWasDrawed());
  EXPECT_EQ(a[1].second, CardGrade::Silver);

  std::map<CardEffect, int> seen;
  world.random().Seed(99);
  for (int i = 0; i < 5000; ++i) seen[CardsController::DrawCard(0).effect]++;
  ASSERT_EQ(seen.size(), 5u);
  // 5000 draws over 5 effects average 1000 each. The standard deviation is about 28, so a margin
  // of 150 allows for chance but not for a skewed draw.
  for (auto& [e, n] : seen) EXPECT_NEAR(n, 1000, 150) << CardEffectName(e);
}

TEST_F(CardsControllerTest, SlottedCopiesAreLeftOutOfTheListAndTheCounts) {
  Own(CardEffect::MeleeDamage, CardGrade::Bronze, 2);
  Own(CardEffect::MeleeDamage, CardGrade::Gold);
  Own(CardEffect::TowerDamage, CardGrade::Silver);
  Slot(0, CardEffect::MeleeDamage, CardGrade::Bronze);
  CardsController cards;
  cards.UpdateCards();
  // Four cards are owned and one copy is slotted, which leaves three.
  EXPECT_EQ(cards.cardsArray().size(), 3u);

  auto all = cards.GetFilteredCardData(CardType::Offensive, false);
  EXPECT_EQ(all[1].effect, CardEffect::MeleeDamage);
  // Two melee cards remain free, one bronze and one gold; the slotted bronze is not counted.
  EXPECT_EQ(all[1].totalAmmount, 2);
  EXPECT_EQ(all[1].gradeAmmount[0], 1);
  EXPECT_EQ(all[1].gradeAmmount[2], 1);
  // An effect with no free card keeps its place in the list as None, so the indices of the others
  // do not shift.
  EXPECT_EQ(all[0].effect, CardEffect::None);
  // With true, the slotted effect and grade is left out entirely: the spare bronze copy disappears
  // too, and only the gold one is counted.
  auto unslotted = cards.GetFilteredCardData(CardType::Offensive, true);
  EXPECT_EQ(unslotted[1].gradeAmmount[0], 0);
  EXPECT_EQ(unslotted[1].totalAmmount, 1);
  auto defence = cards.GetFilteredCardData(CardType::Defensive, false);
  EXPECT_EQ(defence[1].effect, CardEffect::TowerDamage);
  EXPECT_EQ(defence[1].gradeAmmount[1], 1);
  // MeleeDamage is an attack effect, yet it is found with the defence type passed in, so that
  // argument does not filter this count.
  EXPECT_EQ(cards.GetCardCount(CardEffect::MeleeDamage, CardType::Defensive).gradeAmmount[0], 1);
}

// Consumption takes the first matching card per slot, reports each, skips a slot whose
// card is gone, and saves also when nothing was taken.
TEST_F(CardsControllerTest, DeleteActiveCardsTakesTheFirstMatchAndSaves) {
  Own(CardEffect::TowerDamage, CardGrade::Silver);
  Own(CardEffect::MeleeDamage, CardGrade::Bronze, 2);
  Slot(0, CardEffect::MeleeDamage, CardGrade::Bronze);
  Slot(1, CardEffect::ArcherDamage, CardGrade::Gold);  // not owned
  P::playerWave(12);
  CardsController::DeleteActiveCards();
  // One of the two bronze melee cards is gone and the tower card, which no slot names, stays in
  // front.
  EXPECT_EQ(P::cardEffectArray, (std::vector<CardEffect>{CardEffect::TowerDamage, CardEffect::MeleeDamage}));
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerCards, -1), 2);
  const auto events = analytics->Named("consumeCard");
  // The slot with the unowned archer card logs nothing, so there is one event for two filled
  // slots.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(test::EventLog::Param(events[0], "cardName"), "BronzeMeleeDamage");
  EXPECT_EQ(test::EventLog::Param(events[0], "currentWave"), "12");
  EXPECT_EQ(P::cardsActivated[0].effect, CardEffect::MeleeDamage);  // the slot stays for the battle
}

TEST_F(CardsControllerTest, CohortsGetTheirKindsMultiplier) {
  Slot(0, CardEffect::SpearDamage, CardGrade::Bronze);
  Slot(1, CardEffect::HeroesDamage, CardGrade::Bronze);
  Slot(2, CardEffect::MeleeDamage, CardGrade::Silver);
  CardsController::SetActivatedPowers();
  // The hero flag decides before the sub type: a hero with spears gets the hero card's 1.35 alone,
  // not 1.25 and not both multiplied.
  EXPECT_FLOAT_EQ(CardsController::CohortMultiplier(true, CohortType::Mixed, CohortSubType::Spear), 1.35f);
  EXPECT_FLOAT_EQ(CardsController::CohortMultiplier(false, CohortType::Mixed, CohortSubType::Spear), 1.25f);
  // A mixed cohort without a sub type counts as melee and gets the silver card's 60 percent.
  EXPECT_FLOAT_EQ(CardsController::CohortMultiplier(false, CohortType::Mixed, CohortSubType::None), 1.6f);
  // Siege and javelin cohorts have no matching card slotted, so they stay at 1 whatever the other
  // slots hold.
  EXPECT_FLOAT_EQ(CardsController::CohortMultiplier(false, CohortType::Siege, CohortSubType::None), 1.0f);
  EXPECT_FLOAT_EQ(CardsController::CohortMultiplier(false, CohortType::Ranged, CohortSubType::Javaline), 1.0f);
}

}  // namespace
}  // namespace castra
