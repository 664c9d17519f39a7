// Upright walkers: bodies of one square box that may neither turn nor rise, stepped by the
// physics layer itself while nothing Bullet moves is near them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class HitCount : public Component {
 public:
  void OnCollisionEnter(const Collision&) override { ++hits; }
  int hits = 0;
};

class WalkerTest : public castra::test::TestWorld {
 protected:
  WalkerTest() { world.time().fixedDeltaTime = kStep; }

  GameObject* Wall(Vec3 pos, Vec3 size, Quat turn = Quat::Identity()) {
    GameObject* go = world.CreateObject("Wall");
    go->transform().SetPosition(pos);
    go->transform().SetRotation(turn);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  // A soldier's body: an upright box standing on its object's origin.
  Rigidbody* Walker(const std::string& name, Vec3 pos, bool kinematic = false) {
    GameObject* go = world.CreateObject(name);
    go->transform().SetPosition(pos);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(false);
    rb->SetConstraints(kFreezeRotation | kFreezePositionY);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({0.6f, 1.8f, 0.6f});
    box->SetCenter({0, 0.9f, 0});
    go->AddComponent<HitCount>();
    return rb;
  }
  void Frames(int n = 1) { Run(n, kStep); }
  PhysicsSystem& physics() { return world.System<PhysicsSystem>(); }
};

float X(Rigidbody* rb) { return rb->gameObject()->transform().position().x; }

TEST_F(WalkerTest, AWalkerStopsAtAWallSquareToTheWorldOrTurnedAndHearsItOnce) {
  struct Case {
    const char* name;
    Quat turn;
    Vec3 size;
  };
  // The same 1-thick wall, as built and as a quarter-turned 1-long one.
  // Each in a lane of its own.
  const Case cases[] = {{"square", Quat::Identity(), {1, 4, 8}}, {"turned", Quat::Euler(0, 90, 0), {8, 4, 1}}};
  Rigidbody* walkers[2];
  for (int k = 0; k < 2; ++k) {
    const float z = 20.0f * static_cast<float>(k);
    Wall({5, 2, z}, cases[k].size, cases[k].turn);
    walkers[k] = Walker(cases[k].name, {0, 0, z});
  }
  Frames();
  for (int i = 0; i < 150; ++i) {
    for (Rigidbody* w : walkers) w->SetVelocity({3, 0, 0});
    Frames();
    // The wall's face stands at 4.5, the walker's front 0.3 ahead of its origin.
    for (Rigidbody* w : walkers) ASSERT_LE(X(w), 4.2f + 0.01f) << w->gameObject()->name() << " step " << i;
  }
  EXPECT_EQ(physics().walkerCount(), 2);
  for (Rigidbody* w : walkers) {
    SCOPED_TRACE(w->gameObject()->name());
    EXPECT_GT(X(w), 4.1f) << "it walked up to the wall";
    EXPECT_EQ(w->gameObject()->GetComponent<HitCount>()->hits, 1);
    EXPECT_EQ(w->gameObject()->transform().position().y, 0.0f);
  }
}

TEST_F(WalkerTest, WalkersMeetingHeadOnStopEachOtherAndOverlapsArePushedApart) {
  Rigidbody* a = Walker("A", {0, 0, 0});
  Rigidbody* b = Walker("B", {4, 0, 0});
  for (int i = 0; i < 150; ++i) {
    a->SetVelocity({2, 0, 0});
    b->SetVelocity({-2, 0, 0});
    Frames();
    ASSERT_GE(X(b) - X(a), 0.6f - 0.05f) << "step " << i;
  }
  EXPECT_NEAR(X(a) + X(b), 4.0f, 0.05f) << "equal pushes, equal ground";

  // Two walkers placed half inside each other part within a few steps, and do not fly apart.
  Rigidbody* c = Walker("C", {0, 0, 10});
  Rigidbody* d = Walker("D", {0.3f, 0, 10});
  Frames(15);
  EXPECT_GE(X(d) - X(c), 0.6f - 0.01f);
  Frames(50);
  EXPECT_LT(X(d) - X(c), 1.0f);
  EXPECT_EQ(c->gameObject()->GetComponent<HitCount>()->hits, 1);
}

TEST_F(WalkerTest, AKinematicWalkerMovedToItsTargetsPushesAWalkerAhead) {
  Rigidbody* ram = Walker("Ram", {0, 0, 0}, true);
  Rigidbody* man = Walker("Man", {2, 0, 0});
  Frames(3);
  for (int i = 1; i <= 100; ++i) {
    const Vec3 target{0.04f * static_cast<float>(i), 0, 0};
    ram->MovePosition(target);
    Frames();
    ASSERT_EQ(ram->gameObject()->transform().position(), target);
  }
  EXPECT_GT(X(man), 4.0f + 0.6f - 0.05f) << "pushed ahead of the ram";
  EXPECT_EQ(physics().walkerCount(), 2);
}

TEST_F(WalkerTest, ABodyBulletMovesNearWalkersHandsThemToBulletAndBack) {
  Rigidbody* w = Walker("W", {0, 0, 0});
  // A falling crate that may turn: Bullet's to move, and it lands right in front of W.
  GameObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition({1.5f, 1.0f, 0});
  crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  Frames();
  EXPECT_EQ(physics().walkerCount(), 0) << "the crate is within reach";
  for (int i = 0; i < 50; ++i) {
    w->SetVelocity({2, 0, 0});
    Frames();
  }
  EXPECT_GT(crate->transform().position().x, 1.5f + 0.1f) << "W pushed the crate through Bullet";
  // The crate gone, the walker is the layer's again and walks on from where it stands.
  world.DestroyImmediate(crate);
  Frames(30);
  EXPECT_EQ(physics().walkerCount(), 1);
  const float at = X(w);
  w->SetVelocity({1, 0, 0});
  Frames(50);
  EXPECT_NEAR(X(w), at + 1.0f, 0.05f);
}

}  // namespace
