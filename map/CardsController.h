#pragma once
#include <array>
#include <vector>

#include "battle/CardPowers.h"
#include "engine/Component.h"
#include "state/CardBase.h"
#include "state/CohortTypes.h"

namespace castra {

// One effect's counts among the cards of a type.
struct CardCount {
  CardEffect effect = CardEffect::None;
  CardType type = CardType::Defensive;
  int totalAmmount = 0;
  std::array<int, 3> gradeAmmount{};
};

// The cards: the random draw, the list of owned cards not sitting in a battle slot, the
// counts the card windows show, and the filling of the battle's CardPowers from the slots.
// The collection itself is the player state's (two parallel lists); the three slots are
// PlayerPrefsController::cardsActivated. Registered in LanternInjector while it exists; the
// multipliers and the slot operations are static so the flow can clear them without one.
class CardsController : public engine::Component, public CardPowers {
 public:
  static constexpr int CARD_EFFECTS_PER_TYPE = 5;
  static constexpr int CARD_GRADES = 3;
  static constexpr int TOTAL_CARDS_PER_TYPE = 15;
  static constexpr int UPGRADE_CARDS_NEEDED = 3;
  static constexpr const char* DEFAULT_CARD_PATH = "Canvas/Cards/BigCards/Card_Default";
  static constexpr const char* HELP_OPENED_KEY = "cardsHelpOpened";

  // A new card of the grade (0 Bronze, 1 Silver, 2 Gold) with a random unlocked effect,
  // drawn from the world's seeded source. The collection is not changed.
  static CardBase DrawCard(int chestGrade);
  // The effects a draw may give now, in draw order.
  static std::vector<CardEffect> DrawCandidates();
  // Appends a card to the collection (both lists); the caller saves.
  static void AddToCollection(const CardBase& card);
  // Removes the first owned card of that effect and grade; false when there is none.
  static bool RemoveFromCollection(CardEffect effect, CardGrade grade);
  static int CountInCollection(CardEffect effect, CardGrade grade);

  // The owned cards minus one copy for each filled slot.
  void UpdateCards();
  const std::vector<CardBase>& cardsArray() const { return cardsArray_; }
  std::array<CardCount, 5> GetFilteredCardData(CardType cardTypeFilter, bool filterSelected) const;
  CardCount GetCardCount(CardEffect effect, CardType type) const;

  static void SetActivatedPowers();
  static void ClearSelectedCards();
  // Takes the slotted cards out of the collection (one "consumeCard" each) and saves; the
  // slots stay filled for the battle.
  static void DeleteActiveCards();

  static bool helpOpened();
  static void helpOpened(bool value);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<CardBase> cardsArray_;
};

}  // namespace castra
