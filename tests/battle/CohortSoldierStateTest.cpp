// The soldier's decisions, movement and contacts.
#include <algorithm>
#include <cmath>

#include "SoldierFixture.h"
#include "battle/BattleTags.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortSoldierRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/LanternEventHandler.h"

namespace castra {
namespace {

using engine::Vec3;
using S = CohortSoldierState;

// Soldiers are put in place by hand and told to decide once; the checks then read the state, the
// target and the velocity given to the body, mostly before a frame has moved anybody. Soldiers
// that must walk in get no javelins, as one with a javelin in hand and an enemy in range throws
// first.
class CohortSoldierStateTest : public test::SoldierFixture {
 protected:
  static Vec3 Velocity(CohortSoldier* s) { return s->body->velocity(); }
  // The tolerance absorbs the rounding of normalised and rotated directions, so velocities are
  // compared by distance and not bit for bit.
  static bool Near(Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-3f; }
};

TEST_F(CohortSoldierStateTest, AnAttackerNotYetOnTheFieldLooksForNobodyAndMarchesOnTheGate) {
  CohortSoldier* a = OneEnemy();
  CohortSoldier* d = OneFriend();
  a->javalinesAmount = 0;
  Place(d, {58, 0, -4});
  Place(a, {61, 0, -4});  // beyond the start marker at 60
  Decide(a);
  EXPECT_EQ(a->state, S::Advancing);
  EXPECT_EQ(a->targetScript, nullptr);
  // The march is aimed from the soldier's own spot at the gate's position, so it may slant across
  // the lanes.
  const Vec3 toGate = (gate()->transform().position() - Vec3{61, 0, -4}).Normalized() * a->moveSpeed;
  EXPECT_TRUE(Near(Velocity(a), toGate));
  EXPECT_TRUE(a->animator->IsTriggerSet("Run"));
  // On the field it finds the defender and walks to it.
  Place(a, {59.5f, 0, -4});
  Decide(a);
  EXPECT_EQ(a->targetScript, d);
  EXPECT_EQ(a->targetObject, d->gameObject());
  EXPECT_EQ(a->targetTransform, d->gameObject());
  EXPECT_EQ(a->state, S::Predating);
  // Both stand at z -4 and the defender has the smaller x, 58 against 59.5, so the way to it is
  // purely along -x.
  EXPECT_TRUE(Near(Velocity(a), Vec3{-1, 0, 0} * a->moveSpeed));
}

TEST_F(CohortSoldierStateTest, AMixedDefenderInsideTheCityTargetsNobodyAndWalksToTheFieldsEnd) {
  CohortSoldier* d = OneFriend();
  CohortSoldier* a = OneEnemy();
  Place(a, {3, 0, 0});
  Place(d, {-4, 0, 0});
  Decide(d);
  EXPECT_EQ(d->targetScript, nullptr);
  EXPECT_EQ(d->state, S::Advancing);
  EXPECT_GT(Velocity(d).x, 0);
  Place(d, {1, 0, 0});  // out of the gate
  // With the enemy now 2 away, a javelin in hand could lead to a throw; without one, walking in is
  // what remains.
  d->javalinesAmount = 0;
  Decide(d);
  EXPECT_EQ(d->targetScript, a);
  EXPECT_EQ(d->state, S::Predating);
}

TEST_F(CohortSoldierStateTest, ADefenderWithoutEnemiesHoldsItsLineBeforeTheFieldsEnd) {
  CohortSoldier* d = OneFriend();
  const float end = 55;  // the battlefield end marker
  struct Row {
    float x;
    S expected;
  };
  // With the end at 55, the soldier advances at 46, holds at 47, 51 and 54, and steps back at
  // 54.5. The holding band thus includes both 8 and 1 before the end.
  for (Row r : {Row{end - 9, S::Advancing}, Row{end - 8, S::Idle}, Row{end - 4, S::Idle}, Row{end - 1, S::Idle},
                Row{end - 0.5f, S::Retreating}}) {
    // The same soldier goes through all rows, so each decision starts from the state the row
    // before left. The last row leaves it stepping back, which the velocity check after the loop
    // relies on.
    Place(d, {r.x, 0, 0});
    Decide(d);
    EXPECT_EQ(d->state, r.expected) << r.x;
  }
  // Stepping back goes towards the gate.
  EXPECT_LT(Velocity(d).x, 0);
}

TEST_F(CohortSoldierStateTest, RangedSoldiersStepBackFromCloseEnemiesUnlessAtTheirBackLineOrJustArrived) {
  CohortSoldier* archer = OneEnemy(UnitType::Archer);
  CohortSoldier* d = OneFriend();
  ASSERT_EQ(archer->cohortParent->type, CohortType::Ranged);
  const float safe = archer->cohortParent->safeDistance;
  Place(archer, {30, 0, 0});
  // The gap is the safe distance less 1.5, so the defender is too close whatever safe distance the
  // data gives.
  Place(d, {30 - safe + 1.5f, 0, 0});
  Decide(archer);
  EXPECT_EQ(archer->state, S::Retreating);
  // An attacker's rear is towards +x, away from the gate; the ranged defender further down steps
  // back towards -x.
  EXPECT_TRUE(Near(Velocity(archer), Vec3{1, 0, 0} * archer->moveSpeed));
  // Within 10 of the start marker it stands and throws.
  Place(archer, {55, 0, 0});
  Place(d, {55 - safe + 1.5f, 0, 0});
  Decide(archer);
  EXPECT_EQ(archer->state, S::Shooting);

  // A ranged defender within 7 of the gate stands its ground.
  CohortSoldier* own = OneFriend(UnitType::Archer);
  CohortSoldier* close = OneEnemy();
  // The enemy is just 2 away here and again at gateX + 20 below, so the different outcome comes
  // from the distance to the gate.
  Place(own, {gateX() + 6, 0, 6});
  Place(close, {gateX() + 8, 0, 6});
  Decide(own);
  EXPECT_EQ(own->state, S::Shooting);
  Place(own, {gateX() + 20, 0, 6});
  Place(close, {gateX() + 22, 0, 6});
  // A reload still running can make a soldier keep its state. Clearing the counter and going back
  // to Idle lets the second decision start afresh after the throw.
  own->javalineReloadCounter = 0;
  own->UpdateSituation(S::Idle);
  Decide(own);
  EXPECT_EQ(own->state, S::Retreating);
  EXPECT_LT(Velocity(own).x, 0);
}

TEST_F(CohortSoldierStateTest, AMixedSoldierThrowsItsJavelinsFirstThenWalksIn) {
  CohortSoldier* a = OneEnemy();
  CohortSoldier* d = OneFriend();
  Place(a, {40, 0, 0});
  Place(d, {35, 0, 0});
  a->javalinesAmount = 1;
  a->javalineReloadCounter = 1;
  // Without a javelin this target would be walked to, and with a loaded one shot at. Finding
  // Advancing afterwards therefore shows that the decision left the state alone.
  a->UpdateSituation(S::Advancing);
  Decide(a);
  EXPECT_EQ(a->state, S::Advancing) << "waits for its reload, state unchanged";
  a->javalineReloadCounter = 0;
  Decide(a);
  EXPECT_EQ(a->state, S::Shooting);
  EXPECT_TRUE(a->animator->IsTriggerSet("Javaline"));
  a->UpdateSituation(S::Idle);
  a->javalinesAmount = 0;
  Decide(a);
  EXPECT_EQ(a->state, S::Predating);
  // Out of throwing range everybody walks.
  a->javalinesAmount = 1;
  // One unit beyond the throwing range, so the javelin just handed back must not hold the soldier
  // in place.
  Place(d, {40 - a->cohortParent->javalineRange - 1, 0, 0});
  Decide(a);
  EXPECT_EQ(a->state, S::Predating);
}

TEST_F(CohortSoldierStateTest, ARangedAttackerWithoutTargetThrowsAtTheGateOnlyWithinRange) {
  CohortSoldier* archer = OneEnemy(UnitType::Archer);
  const float range = archer->cohortParent->javalineRange;
  // No defender is spawned, so there is no target and the gate's distance decides: 3 beyond the
  // range it marches on, 1 inside it throws.
  Place(archer, {gateX() + range + 3, 0, 0});
  Decide(archer);
  EXPECT_EQ(archer->state, S::Advancing);
  Place(archer, {gateX() + range - 1, 0, 0});
  Decide(archer);
  EXPECT_EQ(archer->state, S::ShootingGate);
}

TEST_F(CohortSoldierStateTest, OfTwoEnemiesAtTheSameDistanceTheFirstCreatedIsTheTarget) {
  CohortSoldier* first = OneFriend();
  CohortSoldier* second = OneFriend();
  CohortSoldier* a = OneEnemy();
  a->javalinesAmount = 0;
  Place(a, {30, 0, 0});
  // Both defenders are 3 away in x and 2 in z, about 3.6 in all. The second is placed first, so
  // the order of placing cannot be what settles the tie.
  Place(second, {27, 0, 2});
  Place(first, {27, 0, -2});
  Decide(a);
  EXPECT_EQ(a->targetScript, first);
  // A nearer one wins, and the fallen and fleeing are never chosen.
  Place(second, {28, 0, 0});
  Decide(a);
  EXPECT_EQ(a->targetScript, second);
  // It stays 2 away, nearer than the other, and no frame has run yet, so the next search has to
  // pass it over because of its state.
  second->Surrender();
  Decide(a);
  EXPECT_EQ(a->targetScript, first);
  // At the frame's end the fled one leaves the searches' list for good, not the registry.
  Step();
  const auto& registry = CohortSoldierRegistry::Of(world);
  auto has = [](const auto& list, const CohortSoldier* s) { return std::find(list.begin(), list.end(), s) != list.end(); };
  EXPECT_TRUE(has(registry.soldiers(), second));
  EXPECT_FALSE(has(registry.standing(), second));
  EXPECT_TRUE(has(registry.standing(), first) && has(registry.standing(), a));
  Decide(a);
  EXPECT_EQ(a->targetScript, first);
}

TEST_F(CohortSoldierStateTest, WithinOneFrameTheSearchSeesSquadsTaggedAndSoldiersRemovedSinceTheLastOne) {
  // A squad takes its side's tag at its start; a search before that misses it, the next
  // one finds it.
  CohortSoldier* lone = OneEnemy();
  // This squad has not started yet. Calling its Start by hand below keeps both searches within one
  // frame, which a Step between them would not.
  Cohort* squad = Friend(UnitType::Sword);
  Keep(squad, 1);
  Place(lone, {30, 0, 0});
  Place(At(squad, 0), {28, 0, 0});
  Decide(lone);
  EXPECT_EQ(lone->targetScript, nullptr);
  squad->Start();
  Decide(lone);
  EXPECT_EQ(lone->targetScript, At(squad, 0));
  // Left at its old spot it would be exactly as near as the next defender placed there, and would
  // win the tie as the one created first.
  Place(At(squad, 0), {-30, 0, 30});

  // A target removed at once is never chosen again.
  CohortSoldier* a = OneEnemy();
  CohortSoldier* near = OneFriend();
  a->javalinesAmount = 0;
  CohortSoldier* far = OneFriend();
  Place(a, {30, 0, 0});
  Place(near, {28, 0, 0});
  Place(far, {24, 0, 0});
  Decide(a);
  EXPECT_EQ(a->targetScript, near);
  // The object is gone when this call returns, not at the frame's end, so a search that still held
  // the old pointer would read freed memory. The test does not touch it again either.
  engine::DestroyImmediate(near->gameObject());
  Decide(a);
  EXPECT_EQ(a->targetScript, far);
}

TEST_F(CohortSoldierStateTest, ASoldierBoxedInFrontLeftAndRightStandsStillAndIdles) {
  CohortSoldier* d = OneFriend();
  Cohort* blockers = Friend(UnitType::Sword);
  Cohort* more = Friend(UnitType::Sword);
  // The frame lets both squads start and take their tags. Soldiers are placed after it, since a
  // frame could move them off the exact spots the probes need.
  Step();
  const Vec3 at{20, 0, 0};
  Place(d, at);
  // Advancing goes to +x; the probes turn by +-70 and +-35 about the vertical.
  Place(At(blockers, 0), at + Vec3{0.9f, 0, 0});
  // 0.31 and 0.85 are about 0.9 times the cosine and sine of 70 degrees: this blocker is as far
  // off as the one in front, but turned to the side. Negative z is the left here, positive z the
  // right.
  Place(At(blockers, 1), at + Vec3{0.31f, 0, -0.85f});
  Place(At(more, 0), at + Vec3{0.31f, 0, 0.85f});
  Place(At(more, 1), {-30, 0, 20});
  d->CheckObstacles({1, 0, 0});
  EXPECT_TRUE(d->obstacleFront);
  EXPECT_TRUE(d->obstacleLeft);
  EXPECT_TRUE(d->obstacleRight);
  d->UpdateSituation(S::Advancing);
  // Advancing was asked for, but with all three ways shut the body gets no velocity and the
  // animation is Idle instead of Run.
  EXPECT_TRUE(Near(Velocity(d), {}));
  EXPECT_TRUE(d->animator->IsTriggerSet("Idle"));
  EXPECT_FALSE(d->animator->IsTriggerSet("Run"));

  // With the right side open it turns by +70 and walks.
  Place(At(more, 0), {-30, 0, 25});
  // No frame runs between the move and the next probe, so the colliders are brought up to the new
  // positions by hand.
  world.System<engine::PhysicsSystem>().SyncTransforms();
  d->UpdateSituation(S::Advancing);
  EXPECT_TRUE(d->obstacleFront);
  EXPECT_TRUE(d->obstacleLeft);
  EXPECT_FALSE(d->obstacleRight);
  // The cosine of -70 degrees is about 0.34 and the negated sine about 0.94, so the soldier heads
  // for +z, the side just cleared.
  const float r = -70 * 3.14159265f / 180;
  EXPECT_TRUE(Near(Velocity(d), Vec3{std::cos(r), 0, -std::sin(r)} * d->moveSpeed));
  EXPECT_TRUE(d->animator->IsTriggerSet("Run"));

  // Enemies do not block a defender's probes: it walks into them.
  Place(At(blockers, 1), {-30, 0, 30});
  CohortSoldier* enemy = OneEnemy();
  // The enemy takes over this blocker's spot exactly, 0.9 ahead, so the side it fights for is what
  // changes the probe's answer.
  Place(At(blockers, 0), {-30, 0, 35});
  Place(enemy, at + Vec3{0.9f, 0, 0});
  world.System<engine::PhysicsSystem>().SyncTransforms();
  d->CheckObstacles({1, 0, 0});
  EXPECT_FALSE(d->obstacleFront);
}

TEST_F(CohortSoldierStateTest, OnTheSetUpScreensSoldiersKeepTheirState) {
  CohortSoldier* a = OneEnemy();
  for (WorldScreen screen : {WorldScreen::Attack, WorldScreen::Defend}) {
    MainController::worldScreen = screen;
    a->UpdateSituation(S::Idle);
    // Half a second is enough to leave Idle once the fight is on, as seen below, so 1.5 s without
    // a change is not merely a decision that was not due yet.
    RunSeconds(1.5f);
    EXPECT_EQ(a->state, S::Idle) << static_cast<int>(screen);
  }
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  RunSeconds(0.5f);
  EXPECT_EQ(a->state, S::Advancing);
}

TEST_F(CohortSoldierStateTest, AFleeingSoldierRunsOffAndCountsAsGoneOnlyPastSixty) {
  CohortSoldier* a = OneEnemy();
  Place(a, {58, 0, 0});
  a->Surrender();
  EXPECT_EQ(a->state, S::Flee);
  Cohort* c = a->cohortParent.get();
  EXPECT_NE(a->gameObject()->FindChild("ParticlesSurrender"), nullptr);
  Step();
  EXPECT_FALSE(c->deadSoldier[0]);
  EXPECT_TRUE(c->IsAnySoldierAlive()) << "it still lives while it runs";
  RunSeconds(1);
  EXPECT_NEAR(a->transform().position().x, 58 + a->moveSpeed, 0.1f) << "its own speed, straight on";
  EXPECT_FALSE(c->deadSoldier[0]);
  // After the first second it is near 58 plus its speed. This adds another 1.5 units, so at a
  // speed of 1.5 it ends near 61, past the mark at 60.
  RunSeconds(1.5f / a->moveSpeed);
  EXPECT_GE(a->transform().position().x, 60.0f);
  EXPECT_TRUE(c->deadSoldier[0]);
}

TEST_F(CohortSoldierStateTest, WhenTheGateFallsFootSoldiersWalkIntoTheCityAndRamsKeepHitting) {
  CohortSoldier* a = OneEnemy();
  Cohort* ramCohort = Enemy(UnitType::Siege, 1);
  Step();
  CohortSoldier* ram = At(ramCohort, 0);
  Place(a, {30, 0, 10});
  a->SetGateAttack(gate()->gameObject());
  ram->SetGateAttack(gate()->gameObject());
  EXPECT_EQ(a->state, S::AttackingGate);
  EXPECT_TRUE(a->body->isKinematic());
  EXPECT_EQ(a->gateScript, gate());
  RunSeconds(1);
  EXPECT_EQ(a->state, S::AttackingGate);
  // The gate's life is emptied directly, without a call to the soldiers; they have to notice it in
  // their own next frame.
  main()->gateLifeActual = 0;
  Step();
  EXPECT_EQ(a->state, S::Idle) << "set without entering it";
  EXPECT_FALSE(a->body->isKinematic());
  RunSeconds(0.5f);
  EXPECT_EQ(a->state, S::Advancing);
  // It keeps to its own line at z 10 and goes straight along -x, no longer turning towards the
  // gate's position.
  EXPECT_TRUE(Near(Velocity(a), Vec3{-1, 0, 0} * a->moveSpeed));
  EXPECT_EQ(ram->state, S::AttackingGate);
}

TEST_F(CohortSoldierStateTest, ContactsStartMeleeAndGateAttacksAndAMeleeHitTurnsAGateAttacker) {
  CohortSoldier* a = OneEnemy();
  CohortSoldier* d = OneFriend();
  Place(a, {20.5f, 0, 10});
  Place(d, {20, 0, 10});
  Step();
  EXPECT_EQ(a->state, S::Fighting);
  EXPECT_EQ(a->targetScript, d);
  EXPECT_EQ(d->state, S::Fighting);
  EXPECT_EQ(d->targetScript, a);
  EXPECT_TRUE(a->body->isKinematic());

  CohortSoldier* b = OneEnemy();
  Place(b, {gateX() + 0.7f, 0, 0});
  Step();
  EXPECT_EQ(b->state, S::AttackingGate);
  EXPECT_EQ(b->gateScript, gate());
  // The hitter is 10 away in z and touches nobody here. The blow alone makes it the target, and
  // the hold on the gate is dropped with it.
  b->Hitted(1, true, d->gameObject());
  EXPECT_EQ(b->state, S::Fighting);
  EXPECT_EQ(b->targetScript, d);
  EXPECT_EQ(b->gateScript, nullptr);
}

TEST_F(CohortSoldierStateTest, AFighterWhoseTargetFellIdlesAndMeetsWhoeverStillTouchesIt) {
  CohortSoldier* a = OneEnemy();
  CohortSoldier* d1 = OneFriend();
  CohortSoldier* d2 = OneFriend();
  Place(a, {20.5f, 0, 10});
  Place(d1, {20, 0, 10});
  Step();
  ASSERT_EQ(a->targetScript, d1);
  Place(d2, {21, 0, 10});  // touches a, which already fights d1
  d2->UpdateSituation(S::Fighting);  // kinematic: it starts no contact of its own
  d2->targetScript = nullptr;
  Step();
  EXPECT_EQ(a->targetScript, d1);
  d1->Hitted(1e6f, true, a->gameObject());
  EXPECT_EQ(d1->state, S::Dead);
  Step();
  // The two were touching all along, and a lasting contact is not reported as a new one. The box
  // has to go off and on again, and the frame after that brings the report.
  EXPECT_TRUE(a->bodyBox->enabled());
  Step();
  EXPECT_EQ(a->state, S::Fighting) << "the box came back and reported d2 anew";
  EXPECT_EQ(a->targetScript, d2);
}

TEST_F(CohortSoldierStateTest, ElephantsKeepFiveUnitsApart) {
  PlayerPrefsController::playerWave(30);
  Cohort* first = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Carthaginian, UnitType::Siege,
                                                0, 1, 0, true);
  Cohort* second = builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Carthaginian, UnitType::Siege,
                                                 0, 1, 0, true);
  ASSERT_TRUE(first->isElephant());
  ASSERT_TRUE(second->isElephant());
  CohortSoldier* e1 = At(first, 0);
  CohortSoldier* e2 = At(second, 0);
  Step();
  // Side by side at the spawn point: neither is ahead, both start rolling.
  RunSeconds(0.2f);
  EXPECT_TRUE(e1->siegeAlreadyAdvancing);
  EXPECT_TRUE(e2->siegeAlreadyAdvancing);
  // The second is held back while the first is less than 5 ahead.
  Place(e1, e1->transform().position() + Vec3{-0.5f, 0, 0});
  const float held = e2->transform().position().x;
  RunSeconds(1);
  EXPECT_FALSE(e2->siegeAlreadyAdvancing);
  EXPECT_FLOAT_EQ(e2->transform().position().x, held);
  EXPECT_TRUE(e2->animator->IsTriggerSet("Idle") || e2->animator->IsInState("Idle"));
  const float speed = first->moveSpeed;
  // The first already leads by 0.5 plus one second's walk. This time adds 5 more, so the gap
  // passes 5 before the end and the second has time to move.
  RunSeconds(5.0f / speed);
  EXPECT_TRUE(e2->siegeAlreadyAdvancing) << "the gap reached 5";
  EXPECT_LT(e2->transform().position().x, held);
}

}  // namespace
}  // namespace castra
