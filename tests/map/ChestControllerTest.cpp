/*
 * Plays chest ceremonies on the headless world: a chest prefab is instantiated and initialized,
 * time is run forward until its card window exists, and the cards are turned through that window.
 * The checks then compare the player's card arrays, the saved preferences and the count of cards
 * still owed. Engine time and the player state are shared by the whole process, so the tests reset
 * what they change.
 */
#include "map/ChestController.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "interface/TimeController.h"
#include "map/ChestUI.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class ChestControllerTest : public test::OffersTest {
 protected:
  ChestControllerTest() {
    MapResources::Register();
    timeController = services->AddComponent<TimeController>();
  }
  ChestUI* Reward() {
    // A window already marked for destruction can still be found, so it is passed over and counts
    // as closed.
    for (ChestUI* c : world.FindObjectsOfType<ChestUI>())
      if (!c->gameObject()->destroying()) return c;
    return nullptr;
  }
  ChestController* Open(const char* path) {
    engine::GameObject* go = engine::Resources::Instantiate(path);
    auto* chest = go->GetComponent<ChestController>();
    // Initialized by hand, so the freeze and the owed count can be checked before a frame has run.
    chest->Initialize();
    return chest;
  }
  TimeController* timeController = nullptr;
};

TEST_F(ChestControllerTest, ACeremonyDrawsOneCardPerTapAndRestoresTheSpeed) {
  // Starts from 2 rather than 1, so the last checks show that the speed found at the opening comes
  // back, not a fixed default.
  engine::Time::SetTimeScale(2);
  Open("Canvas/Chest/GoldChest");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(ChestController::OwedCards(ChestGrade::Gold), 2);
  RunSeconds(1.5f);
  EXPECT_EQ(Reward(), nullptr);  // still dropping and opening
  RunSeconds(0.2f);
  ChestUI* ui = Reward();
  ASSERT_NE(ui, nullptr);

  // Both cards tapped at once: the second waits for the first turn's 0.7 s.
  ui->PressCardFlip(0);
  ui->PressCardFlip(1);
  EXPECT_EQ(P::cardEffectArray.size(), 1u);
  EXPECT_EQ(ChestController::OwedCards(ChestGrade::Gold), 1);
  EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);
  RunSeconds(0.6f);
  // Only 0.6 s after the first tap, so still refused; the next 0.2 s make it 0.8 s, past the 0.7 s
  // turn.
  ui->PressCardFlip(1);
  EXPECT_EQ(P::cardEffectArray.size(), 1u);
  RunSeconds(0.2f);
  ui->PressCardFlip(1);
  ui->PressCardFlip(0);  // already turned
  ASSERT_EQ(P::cardEffectArray.size(), 2u);
  for (CardGrade g : P::cardGradeArray) EXPECT_EQ(g, CardGrade::Gold);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerCards, 0), 2);
  EXPECT_EQ(ChestController::OwedCards(ChestGrade::Gold), 0);
  EXPECT_EQ(analytics->Named("gainCard").size(), 2u);

  // Four seconds after the second tap (the game stays frozen meanwhile).
  RunSeconds(3.5f);
  EXPECT_NE(Reward(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  RunSeconds(0.7f);
  EXPECT_EQ(Reward(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 2);
  EXPECT_TRUE(stack->onBaseLayer());
  engine::Time::SetTimeScale(1);
}

// A ceremony cut short by closing the game: the cards not yet turned arrive at the next
// start, of the chest's grade, whichever grade it was.
TEST_F(ChestControllerTest, CardsOwedByAnInterruptedChestArriveAtTheNextStart) {
  struct Row {
    const char* path;
    ChestGrade chest;
    CardGrade card;
  };
  const Row rows[] = {{"Canvas/Chest/BronzeChest", ChestGrade::Bronze, CardGrade::Bronze},
                      {"Canvas/Chest/SilverChest", ChestGrade::Silver, CardGrade::Silver},
                      {"Canvas/Chest/GoldChest", ChestGrade::Gold, CardGrade::Gold}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    // Each grade starts from an empty store and fresh statics; cards left by the row before would
    // spoil the counts.
    engine::Prefs::UseMemoryStore();
    P::ResetToProcessStart();
    P::LoadInitial(false);
    ChestController* chest = Open(r.path);
    RunSeconds(1.7f);
    ChestUI* ui = Reward();
    ASSERT_NE(ui, nullptr);
    ui->PressCardFlip(0);
    EXPECT_EQ(P::cardEffectArray.size(), 1u);
    // The game closes here; the next process loads the store.
    engine::Destroy(ui->gameObject());
    chest->DestroyController();
    P::ResetToProcessStart();
    P::LoadInitial(false);
    EXPECT_EQ(P::cardEffectArray.size(), 1u);
    // Loading the store brings back only the turned card; adding this component delivers the owed
    // one at once, with no frame in between.
    auto* cards = services->AddComponent<CardsController>();
    ASSERT_EQ(P::cardEffectArray.size(), 2u);
    EXPECT_EQ(P::cardGradeArray[1], r.card);
    EXPECT_EQ(ChestController::OwedCards(r.chest), 0);
    EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerCards, 0), 2);
    engine::Destroy(cards);
    Step();
    engine::Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace castra
