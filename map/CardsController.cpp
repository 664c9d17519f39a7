/*
 * Keeps account of the cards the player owns and turns the three battle slots into power
 * multipliers. The collection is two parallel lists in PlayerPrefsController, where entry i of
 * both describes one card. UpdateCards derives cardsArray_ from those lists and the slots, and
 * GetFilteredCardData and GetCardCount read that copy, so it must run again after the collection
 * or the slots change. SetActivatedPowers and DeleteActiveCards both read the slots, so they have
 * to come before ClearSelectedCards empties them.
 */
#include "map/CardsController.h"

#include <string>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "map/ChestController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;

std::string CardName(CardGrade grade, CardEffect effect) {
  return std::string(CardGradeName(grade)) + CardEffectName(effect);
}
}  // namespace

void CardsController::Awake() {
  // The slots live for the process; a controller of a later scene keeps what they hold.
  LanternInjector::the().SetObject<CardsController>(this);
  // The multipliers are static, so values from an earlier scene would otherwise carry over.
  ResetActivatedPowers();
  // A chest cut short by a closed game still owes its cards.
  ChestController::DeliverOwedCards();
  // Has to follow the delivery, which appends to the lists this rebuild reads.
  UpdateCards();
}

void CardsController::OnDestroy() {
  // A newer controller may already have registered itself; removing the entry without this check
  // would unregister that one.
  if (LanternInjector::the().InjectInstance<CardsController>() == this)
    LanternInjector::the().RemoveObject<CardsController>();
}

std::vector<CardEffect> CardsController::DrawCandidates() {
  // These five are unconditional, so the list is never empty and they keep indexes 0 to 4.
  // Unlocked effects are appended in a fixed order, which matters because a seeded draw picks by
  // index.
  std::vector<CardEffect> list = {CardEffect::MeleeDamage, CardEffect::SkillCooldown, CardEffect::ArcherDamage,
                                  CardEffect::ExtraWallLife, CardEffect::TowerDamage};
  if (P::WallLvl > 20) list.push_back(CardEffect::CatapultDamage);
  if (P::heroeLvl[2] > 0) list.push_back(CardEffect::HeroesDamage);
  if (P::UnitsTechSpear[0] > 0) list.push_back(CardEffect::SpearDamage);
  if (P::UnitsTechMounted[0] > 0) list.push_back(CardEffect::CavalryDamage);
  if (P::UnitsTechRanged[0] > 0) list.push_back(CardEffect::JavalineDamage);
  return list;
}

CardBase CardsController::DrawCard(int chestGrade) {
  const std::vector<CardEffect> list = DrawCandidates();
  const int pick = engine::Random::RangeInt(0, static_cast<int>(list.size()));
  // The grade is cast without a range check, so callers must pass 0 to 2.
  CardBase card(list[static_cast<size_t>(pick)], static_cast<CardGrade>(chestGrade));
  if (!P::cardWasDrawed()) P::cardWasDrawed(true);
  return card;
}

void CardsController::AddToCollection(const CardBase& card) {
  P::cardGradeArray.push_back(card.grade);
  P::cardEffectArray.push_back(card.effect);
}

bool CardsController::RemoveFromCollection(CardEffect effect, CardGrade grade) {
  // The shorter length guards against reading past the end if the two lists ever differ in size.
  // Both erases below use the same index, or every later effect would be paired with the wrong
  // grade.
  const size_t n = std::min(P::cardEffectArray.size(), P::cardGradeArray.size());
  for (size_t i = 0; i < n; ++i) {
    if (P::cardEffectArray[i] == effect && P::cardGradeArray[i] == grade) {
      P::cardEffectArray.erase(P::cardEffectArray.begin() + static_cast<std::ptrdiff_t>(i));
      P::cardGradeArray.erase(P::cardGradeArray.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

int CardsController::CountInCollection(CardEffect effect, CardGrade grade) {
  const size_t n = std::min(P::cardEffectArray.size(), P::cardGradeArray.size());
  int count = 0;
  for (size_t i = 0; i < n; ++i) count += P::cardEffectArray[i] == effect && P::cardGradeArray[i] == grade;
  return count;
}

void CardsController::UpdateCards() {
  cardsArray_.clear();
  // Marks slots that already account for an owned card, so each slot hides one copy and no more.
  // With three Bronze MeleeDamage cards owned and one of them slotted, the first match is left out
  // and two reach cardsArray_.
  std::array<bool, 3> used{};
  const size_t n = std::min(P::cardEffectArray.size(), P::cardGradeArray.size());
  for (size_t i = 0; i < n; ++i) {
    const CardEffect e = P::cardEffectArray[i];
    const CardGrade g = P::cardGradeArray[i];
    bool slotted = false;
    for (size_t s = 0; s < used.size() && !slotted; ++s) {
      const CardBase& slot = P::cardsActivated[s];
      if (!used[s] && slot.effect == e && slot.grade == g) used[s] = slotted = true;
    }
    if (!slotted) cardsArray_.emplace_back(e, g);
  }
}

// Entry i of the result is the effect at position i within the type; an effect with no free cards
// keeps the effect None and zero counts.
std::array<CardCount, 5> CardsController::GetFilteredCardData(CardType filter, bool filterSelected) const {
  std::array<CardCount, 5> data{};
  for (const CardBase& card : cardsArray_) {
    if (card.type != filter || card.effect == CardEffect::None) continue;
    const int i = card.GetCardTypeEffectIndex();
    const int g = static_cast<int>(card.grade);
    if (i < 0 || i >= 5 || g < 0 || g > kCardGradeLast) continue;
    CardCount& c = data[static_cast<size_t>(i)];
    if (c.effect == CardEffect::None) {
      c.effect = card.effect;
      c.type = card.type;
    }
    c.totalAmmount += 1;
    c.gradeAmmount[static_cast<size_t>(g)] += 1;
  }
  // Drops the whole pile of a slotted effect and grade, not one copy. With 2 Bronze and 1 Silver
  // free and the Bronze slotted, the total goes from 3 to 1. A second slot with the same card then
  // subtracts 0.
  if (filterSelected) {
    for (const CardBase& slot : P::cardsActivated) {
      if (slot.effect == CardEffect::None || slot.type != filter) continue;
      const int i = slot.GetCardTypeEffectIndex();
      const int g = static_cast<int>(slot.grade);
      if (i < 0 || i >= 5 || g < 0 || g > kCardGradeLast) continue;
      CardCount& c = data[static_cast<size_t>(i)];
      c.totalAmmount -= c.gradeAmmount[static_cast<size_t>(g)];
      c.gradeAmmount[static_cast<size_t>(g)] = 0;
    }
  }
  return data;
}

CardCount CardsController::GetCardCount(CardEffect effect, CardType type) const {
  CardCount c;
  c.effect = effect;
  c.type = type;
  for (const CardBase& card : cardsArray_) {
    const int g = static_cast<int>(card.grade);
    // Cards are matched by effect alone; the type argument is only copied into the result.
    if (card.effect != effect || g < 0 || g > kCardGradeLast) continue;
    c.gradeAmmount[static_cast<size_t>(g)] += 1;
    c.totalAmmount += 1;
  }
  return c;
}

void CardsController::SetActivatedPowers() {
  // Starting from the reset values keeps a repeated call from adding the same cards twice. Slots
  // with the same effect add up: amounts of 10 and 20 raise the multiplier by 0.3.
  ResetActivatedPowers();
  for (const CardBase& slot : P::cardsActivated) {
    float* m = Multiplier(slot.effect);
    if (!m) continue;
    *m += ConfigPrefsController::GetCardEffectAmount(slot.effect, slot.grade) * 0.01f;
  }
}

void CardsController::ClearSelectedCards() {
  ResetActivatedPowers();
  for (CardBase& slot : P::cardsActivated) slot = CardBase{};
}

void CardsController::DeleteActiveCards() {
  IAnalytics* analytics = LanternInjector::the().InjectInstance<IAnalytics>();
  for (const CardBase& slot : P::cardsActivated) {
    if (slot.effect == CardEffect::None) continue;
    // Skips a slot whose card is no longer owned, so no event is sent for it. If two slots hold
    // the same card and one copy is owned, the first pass removes it and the second stops here.
    if (CountInCollection(slot.effect, slot.grade) == 0) continue;
    if (analytics)
      analytics->SendCustomAnalitic("consumeCard", {{"currentWave", std::to_string(P::playerWave())},
                                                    {"cardName", CardName(slot.grade, slot.effect)}});
    RemoveFromCollection(slot.effect, slot.grade);
  }
  P::SaveCards();
}

// A key that was never written reads as not opened.
bool CardsController::helpOpened() { return engine::Prefs::GetInt(HELP_OPENED_KEY, 0) == 1; }
void CardsController::helpOpened(bool value) { engine::Prefs::SetInt(HELP_OPENED_KEY, value ? 1 : 0); }

}  // namespace castra
