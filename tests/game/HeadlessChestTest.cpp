/*
 * Buys and opens chests through HeadlessChest::Run and checks the report against the stored
 * result. Open() builds a new store and seeds the random generator for each call, so the cards
 * depend only on its arguments.
 */
#include "game/HeadlessChest.h"

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "map/CardsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class HeadlessChestTest : public test::TestWorld {
 protected:
  HeadlessChestTest() { HeadlessBattle::ResetProcessState(); }
  ~HeadlessChestTest() override {
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    // The card selection is static and outlives the world, so it is cleared for the next test.
    CardsController::ClearSelectedCards();
  }
  ChestReport Open(int chest, uint32_t seed, int gems) {
    engine::Prefs::UseMemoryStore();
    HeadlessBattle::WriteVeteranStore();
    // Written after the veteran store, so the requested amount stands whatever that store holds.
    engine::Prefs::SetInt(keys::kPlayerGems, gems);
    world.random().Seed(seed);
    ChestReport r;
    EXPECT_TRUE(HeadlessChest::Run(chest, 1.0f / 30.0f, r));
    return r;
  }
};

TEST_F(HeadlessChestTest, BuysOpensAndReportsLikeTheChestButton) {
  const ChestReport r = Open(1, 7, 40);
  ASSERT_FALSE(r.shortOfGems);
  // Of the 40 gems this chest takes 15 and gives two Silver cards.
  EXPECT_EQ(r.gemsSpent, 15);
  ASSERT_EQ(r.cards.size(), 2u);
  for (const CardBase& c : r.cards) EXPECT_EQ(c.grade, CardGrade::Silver);
  EXPECT_EQ(r.collectionSize, 2);
  EXPECT_EQ(r.timeScaleAfter, 1.0f);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerCards, 0), 2);
  const std::string json = r.ToJson();
  EXPECT_NE(json.find("\"gems_spent\":15"), std::string::npos) << json;
  EXPECT_NE(json.find("\"grade\":\"Silver\""), std::string::npos) << json;

  // The same seed and store give the same cards.
  HeadlessBattle::ResetProcessState();
  // Uses a new store, so the cards of the first opening are not in the collection.
  const ChestReport again = Open(1, 7, 40);
  ASSERT_EQ(again.cards.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(again.cards[i].effect, r.cards[i].effect);
}

TEST_F(HeadlessChestTest, ShortOfGemsSaysSo) {
  const ChestReport r = Open(2, 1, 5);
  EXPECT_TRUE(r.shortOfGems);
  EXPECT_NE(r.ToJson().find("short of gems"), std::string::npos);
  // Five gems are too few for this chest, and a refused purchase leaves them untouched.
  EXPECT_EQ(PlayerPrefsController::playerGems(), 5);
}

}  // namespace
}  // namespace castra
