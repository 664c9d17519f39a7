/*
 * Runs one battle with three cards slotted and compares gate life, power recharge and cohort
 * attack with their plain values. Slots and powers are static state shared with the controllers,
 * so the test also checks that cancelling the wave resets them.
 */
#include "battle/Cohort.h"
#include "engine/Time.h"
#include "game/FlowFixture.h"
#include "map/CardsController.h"

namespace castra {
namespace {

using test::FlowTest;

class MainControllerCardsTest : public FlowTest {
 protected:
  // A failed ASSERT leaves the test body before the battle ends, so the static selection is
  // cleared here too.
  ~MainControllerCardsTest() override { CardsController::ClearSelectedCards(); }
  static void Slot(int i, CardEffect e, CardGrade g) {
    PlayerPrefsController::cardsActivated[static_cast<size_t>(i)] = CardBase(e, g);
  }
};

// The slotted cards reach the gate, the powers' recharge and the friendly cohorts, and
// the end of the battle takes them all back to 1.
TEST_F(MainControllerCardsTest, SlottedCardsReachTheBattleAndEndWithIt) {
  MainController* main = LoadMainScene();
  ASSERT_NE(main, nullptr);
  main->SetWallLife();
  // Must be read before any card is slotted, as the baseline for the 1.6 factor.
  const float plainGate = main->gateLife;

  Slot(0, CardEffect::ExtraWallLife, CardGrade::Gold);
  Slot(1, CardEffect::SkillCooldown, CardGrade::Silver);
  Slot(2, CardEffect::MeleeDamage, CardGrade::Bronze);
  // Slot only writes the array; the gate is compared after both these calls.
  CardsController::SetActivatedPowers();
  field()->UpdateBonusValues();
  EXPECT_FLOAT_EQ(main->gateLife, plainGate * 1.6f);
  EXPECT_EQ(main->gateLifeActual, main->gateLife);

  main->StartWave(WorldScreen::Upgrade);
  main->timeReloadPowerCounter = {0, 0, 0};
  // Keeps the one-second step below the delta cap.
  world.time().maximumDeltaTime = 2.0f;
  Step(1.0f);
  // One second gives 0.25 * 1.5 = 0.375.
  EXPECT_FLOAT_EQ(main->timeReloadPowerCounter[0], 0.25f * 1.5f);

  Cohort* sword = field()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Sword, 0, nullptr);
  Cohort* archer = field()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, UnitType::Archer, 0, nullptr);
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(archer, nullptr);
  EXPECT_FLOAT_EQ(sword->statsATKBonus, 1.25f);
  // The archer is the control: the melee card must leave it at 1.
  EXPECT_FLOAT_EQ(archer->statsATKBonus, 1.0f);

  main->CancelWave();
  RunSeconds(4);
  EXPECT_EQ(CardsController::Power_Defence_WallLife, 1.0f);
  EXPECT_EQ(CardsController::Power_Attack_DamageMelee, 1.0f);
  EXPECT_EQ(PlayerPrefsController::cardsActivated[0].effect, CardEffect::None);
}

}  // namespace
}  // namespace castra
