// Physics and animators at battle size: two armies of soldiers with bodies, body boxes and
// arrow-receiving triggers walking into each other, probing ahead with short rays, each
// figure animated. Also counts what the timed frames allocate (operator new).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/CountingNew.h"

using namespace engine;

namespace {

// Five probe rays every 0.4 s per soldier, as the soldiers steer.
class Prober : public Component {
 public:
  explicit Prober(float dir, float phase) : dir_(dir), timer_(phase) {}
  void Update() override {
    timer_ += world().time().deltaTime;
    if (timer_ < 0.4f) return;
    timer_ = 0;
    auto& physics = world().System<PhysicsSystem>();
    Vec3 o = transform().position() + Vec3{0, 0.5f, 0};
    for (float a : {0.0f, 35.0f, -35.0f, 70.0f, -70.0f}) {
      Vec3 d = Quat::Euler(0, a, 0) * Vec3{dir_, 0, 0};
      hitsSeen += physics.RaycastNonAlloc(Ray(o, d), hits_, 4, 1.25f);
    }
    GetComponent<Rigidbody>()->SetVelocity({dir_ * 1.5f, 0, 0});
  }
  long long hitsSeen = 0;

 private:
  float dir_;
  float timer_;
  RaycastHit hits_[4];
};

class Counter : public Component {
 public:
  void OnTriggerEnter(Collider*) override { ++contacts; }
  void OnTriggerStay(Collider*) override { ++contacts; }
  long long contacts = 0;
};

std::unique_ptr<World> MakeBattle(int perSide) {
  Log::SetEcho(false);
  auto w = std::make_unique<World>();
  GameObject* floor = w->CreateObject("Floor");
  floor->SetTag("Floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({200, 1, 20});
  auto melee = AnimatorController::Load("Animations/Soldier_Melee");
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < perSide; ++i) {
      GameObject* s = w->CreateObject("Soldier");
      s->SetTag(side == 0 ? "CohortDefence" : "CohortAttack");
      s->transform().SetPosition({-dir * (10.0f + static_cast<float>(i % 20)), 0.5f, static_cast<float>(i / 20) - 4.0f});
      auto* rb = s->AddComponent<Rigidbody>();
      rb->SetFreezeRotation(true);
      auto* box = s->AddComponent<BoxCollider>();
      box->SetSize({0.5f, 1, 0.5f});
      auto* cap = s->AddComponent<CapsuleCollider>();
      cap->SetRadius(0.25f);
      cap->SetIsTrigger(true);
      s->AddComponent<Prober>(dir, 0.4f * static_cast<float>(i % 12) / 12.0f);
      s->AddComponent<Counter>();
      auto* anim = s->AddComponent<Animator>();
      anim->SetController(melee);
      anim->SetTrigger("Run");
      GameObject* receiver = w->CreateObject("Receiver", s);
      receiver->SetTag(side == 0 ? "ArrowReceiverDefence" : "ArrowReceiverAttack");
      auto* rbox = receiver->AddComponent<BoxCollider>();
      rbox->SetIsTrigger(true);
      rbox->SetSize({0.6f, 1.2f, 0.6f});
    }
  }
  return w;
}

// One iteration is a whole fixed stretch of battle, so the figure does not depend on how
// many iterations the library picks: a fresh battle settles (not timed), then 900 frames
// (30 s: the march, the meeting, the press) are timed. Reported per frame, the mean of
// three such stretches.
constexpr int kBattleFrames = 900;

void BM_BattleFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto w = MakeBattle(static_cast<int>(state.range(0)));
    w->RunFrames(30);  // settle, first contacts
    const long allocationsBefore = g_allocations;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kBattleFrames; ++f) w->Step(1.0f / 30.0f);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count() / kBattleFrames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(kBattleFrames);
    state.counters["pairs"] = w->System<PhysicsSystem>().touchingPairCount();
    state.counters["colliders"] = w->System<PhysicsSystem>().colliderCount();
  }
}
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(100)->Arg(200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProbeRay(benchmark::State& state) {
  auto w = MakeBattle(100);
  w->RunFrames(30);
  auto& physics = w->System<PhysicsSystem>();
  RaycastHit hits[4];
  int n = 0;
  for (auto _ : state) {
    n += physics.RaycastNonAlloc(Ray({-12, 1, 0}, {1, 0, 0}), hits, 4, 1.25f);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ProbeRay)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
