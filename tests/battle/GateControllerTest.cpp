/*
 * Drives the home wall's gate through its life: hits drain the life kept in MainController, and at
 * zero the leaves and collider go off and a broken door takes their place. Opening runs on a timer
 * that living defenders can hold back. The tests also set static preferences, the world screen and
 * the enemy faction, which the gate's sounds, decorations and broken door path depend on. The wall
 * must be built and one frame run before a test hits the gate.
 */
#include "battle/GateController.h"

#include "BattleFixture.h"
#include "battle/BattleTags.h"
#include "battle/BrokenDoorController.h"
#include "battle/CohortSoldier.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/LanternInjector.h"

namespace castra {
namespace {

class GateControllerTest : public test::BattleFixture {
 protected:
  void SetUp() override {
    PlayerPrefsController::isSfx = true;
    BuildHomeField();
    builder()->SetInitialStructure(false);
    main_ = controllerObject()->AddComponent<MainController>();
    // Five points of life give the small sums in the tests: 5 - 2 leaves 3, and 50 or 100 breaks
    // the gate at one blow.
    main_->gateLifeActual = 5;
    Step();  // the gate finds the flow controller before its first frame
  }
  // Asked of the builder each time instead of being kept, so a test that sets up the structure
  // again works with the gate the builder holds then.
  GateController* gate() { return builder()->gateController(); }
  int Played(const std::string& clip) { return engine::AudioSystem::Of(world).CountPlayed(clip); }

  // A defending soldier standing at x.
  CohortSoldier* Defender(float x, float health = 10) {
    engine::GameObject* g = engine::GameObject::Create("Defender");
    g->SetTag(tags::kCohortDefence);
    g->transform().SetPosition({x, 0, 0});
    auto* s = g->AddComponent<CohortSoldier>();
    s->statsHP = health;
    return s;
  }

  MainController* main_ = nullptr;
};

TEST_F(GateControllerTest, BreaksOnceAtZeroLifeAndIgnoresFurtherHits) {
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(LanternInjector::the().InjectInstance<GateController>(), gate());
  gate()->Hitted(2);
  EXPECT_EQ(main_->gateLifeActual, 3.0f);
  EXPECT_FALSE(gate()->isDestroyed);
  gate()->Hitted(8);  // 3 -> -5: kept at 0
  EXPECT_EQ(main_->gateLifeActual, 0.0f);
  EXPECT_TRUE(gate()->isDestroyed);
  engine::GameObject* door = gate()->brokenDoor();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->name(), "BrokenDoorLvl0");
  EXPECT_EQ(door->parent(), gate()->gameObject());
  EXPECT_FALSE(gate()->gateLeftTransform->activeSelf());
  EXPECT_FALSE(gate()->gateRightTransform->activeSelf());
  EXPECT_FALSE(gate()->gateCollider->enabled());
  // Hits on a broken gate must leave the same door object, a single BrokenDoorController in the
  // world and one destruction sound.
  gate()->Hitted(4);
  gate()->Hitted(4);
  EXPECT_EQ(main_->gateLifeActual, 0.0f);
  EXPECT_EQ(gate()->brokenDoor(), door);
  EXPECT_EQ(world.FindObjectsOfType<BrokenDoorController>().size(), 1u);
  EXPECT_EQ(Played(gate()->sfxDestroyGate), 1);
}

TEST_F(GateControllerTest, BrokenDoorPiecesArePushedAwayFromTheWall) {
  gate()->Hitted(100);
  auto* door = gate()->brokenDoor()->GetComponent<BrokenDoorController>();
  ASSERT_EQ(door->rigidBodiesArray.size(), 2u);
  // The push shows in the velocities once physics has run, hence the short wait; positive x points
  // away from the wall.
  RunSeconds(0.1f);
  for (auto& body : door->rigidBodiesArray) EXPECT_GT(body->velocity().x, 0.0f);
}

TEST_F(GateControllerTest, DamageBeforeTheFlowControllerIsKnownIsIgnored) {
  // With the controller out of the injector, the second wall's gate has nowhere to find it. The
  // component itself lives on, so main_ can still show that its 5 points were not touched.
  LanternInjector::the().RemoveObject<MainController>();
  engine::GameObject* other = engine::GameObject::Create("LoneWall");
  engine::GameObject* wall = engine::Resources::Instantiate("Walls/WallLvl1", other);
  GateController* lone = wall->GetComponentInChildren<GateController>();
  // No frame runs between creating this gate and hitting it, and 1000 would break one that knew
  // its controller.
  lone->Hitted(1000);
  EXPECT_FALSE(lone->isDestroyed);
  EXPECT_EQ(main_->gateLifeActual, 5.0f);
}

// On one clock: opened at 0 s, opened again at 1.0 s, still open at 2.9 s, closed by 3.1 s because
// the delay counts from the second call, and the leaves are back at 0 by 5.2 s.
TEST_F(GateControllerTest, OpensForDefendersAndClosesTwoSecondsAfterTheLastOpening) {
  gate()->OpenGate();
  EXPECT_TRUE(gate()->isOpen);
  EXPECT_EQ(Played(gate()->sfxOpenGate), 1);
  RunSeconds(1.0f);
  gate()->OpenGate();  // already open: no sound, the delay starts again
  EXPECT_EQ(Played(gate()->sfxOpenGate), 1);
  RunSeconds(1.9f);
  EXPECT_TRUE(gate()->isOpen);
  // The leaves swing over 2 s: the right one to +90, the left one to -90.
  EXPECT_GT(gate()->leafAngle(), 80.0f);
  EXPECT_NEAR(gate()->gateRightTransform->transform().localEulerAngles().z, gate()->leafAngle(), 0.01f);
  // Euler angles read back between 0 and 360, so a turn of -85 degrees appears as 275.
  EXPECT_NEAR(gate()->gateLeftTransform->transform().localEulerAngles().z, 360.0f - gate()->leafAngle(), 0.01f);
  RunSeconds(0.2f);
  EXPECT_FALSE(gate()->isOpen);
  RunSeconds(2.1f);
  EXPECT_EQ(gate()->leafAngle(), 0.0f);
}

TEST_F(GateControllerTest, ALivingDefenderAtOrBehindTheLineKeepsItOpen) {
  const float gateX = gate()->transform().position().x;
  // Standing exactly on the gate's x still counts as inside.
  CohortSoldier* atLine = Defender(gateX);
  Defender(gateX - 3, 0);  // a fallen one does not count
  Defender(gateX + 5);     // one outside does not count
  gate()->OpenGate();
  // Longer than the two-second delay, so the defender on the line is what keeps the gate open.
  RunSeconds(3.0f);
  EXPECT_TRUE(gate()->isOpen);
  // One hundredth past the line is outside. A single frame is enough to close, as the delay has
  // already run out.
  atLine->transform().SetPosition({gateX + 0.01f, 0, 0});
  Step();
  EXPECT_FALSE(gate()->isOpen);
}

TEST_F(GateControllerTest, ABrokenGateIgnoresOpeningAndClosingAndRestartRepairsIt) {
  gate()->OpenGate();
  gate()->Hitted(50);
  ASSERT_TRUE(gate()->isDestroyed);
  gate()->CloseGate();
  EXPECT_TRUE(gate()->isOpen);  // stays flagged open
  // Outlasts the closing delay, to show that the timer does not close a broken gate either.
  RunSeconds(3.0f);
  EXPECT_TRUE(gate()->isOpen);
  // A Ref turns null once its object is destroyed, so it can prove the old door went; the frame
  // after RestartGate lets that destruction finish.
  engine::Ref<engine::GameObject> door = gate()->brokenDoor();
  gate()->RestartGate();
  Step();
  EXPECT_FALSE(gate()->isDestroyed);
  EXPECT_EQ(door, nullptr);
  EXPECT_TRUE(gate()->gateCollider->enabled());
  EXPECT_TRUE(gate()->gateLeftTransform->activeSelf());
  // Life 1 and a hit of 1 land exactly on zero, which must break the repaired gate as an overshoot
  // does.
  main_->gateLifeActual = 1;
  gate()->Hitted(1);
  EXPECT_TRUE(gate()->isDestroyed);
  EXPECT_NE(gate()->brokenDoor(), nullptr);
}

TEST_F(GateControllerTest, NoSoundsWhenSoundEffectsAreOff) {
  PlayerPrefsController::isSfx = false;
  gate()->OpenGate();
  gate()->Hitted(100);
  EXPECT_EQ(Played(gate()->sfxOpenGate), 0);
  EXPECT_EQ(Played(gate()->sfxDestroyGate), 0);
}

// Level 31 shows four of the five decorations and 32 shows the fifth. Level 9 shows none, although
// the gate is still of tier 1, because there SetWallUpgrades runs without the structure being set
// up again.
TEST_F(GateControllerTest, DecorationsFollowTheWallLevelOfTheirGateTier) {
  PlayerPrefsController::WallLvl = 31;
  builder()->SetInitialStructure(false);  // wall look 1: gate tier 1, five decorations
  ASSERT_EQ(gate()->gateLevel, 1);
  auto shown = [&] {
    int n = 0;
    for (auto& d : gate()->upgradesArray) n += d->activeSelf();
    return n;
  };
  EXPECT_EQ(shown(), 4);
  PlayerPrefsController::WallLvl = 32;
  builder()->SetInitialStructure(false);
  EXPECT_EQ(shown(), 5);
  PlayerPrefsController::WallLvl = 9;
  gate()->SetWallUpgrades();
  EXPECT_EQ(shown(), 0);
}

TEST_F(GateControllerTest, BrokenDoorPathByScreenAndFaction) {
  EXPECT_EQ(gate()->GetDestroyedGatePath(), "Walls/BrokenDoorLvl0");
  // From here the path is chosen by enemy faction; before, on the home screen, it was the plain
  // Walls one.
  MainController::worldScreen = WorldScreen::AttackStarted;
  for (auto [f, path] : {std::pair{Faction::Italian, "WallsEnemy/BrokenDoorItLvl0"},
                         {Faction::Gallic, "WallsEnemy/BrokenDoorGaLvl0"},
                         {Faction::Iberian, "WallsEnemy/BrokenDoorIbLvl0"},
                         {Faction::Carthaginian, "WallsEnemy/BrokenDoorCaLvl0"}, {Faction::Roman, ""}}) {
    // Roman comes last and has an empty path, so it is still selected when the gate is hit below.
    EnemyPrefsController::FactionSelected = f;
    EXPECT_EQ(gate()->GetDestroyedGatePath(), path);
  }
  // Without a model the gate still breaks.
  gate()->Hitted(100);
  EXPECT_TRUE(gate()->isDestroyed);
  EXPECT_EQ(gate()->brokenDoor(), nullptr);
  EXPECT_FALSE(gate()->gateCollider->enabled());
}

}  // namespace
}  // namespace castra
