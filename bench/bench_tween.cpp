// 500 simultaneous tweens (the pool's size) advanced for one frame: the target is under
// 50 µs per frame on the development machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"

using namespace engine;

namespace {

// A mix like the interface's: moves, scales, rotations, colours and values, all endless.
void Fill(World& world, std::vector<GameObject*>& objects) {
  auto* canvas = ui::UIBuilder::CreateCanvas("Canvas");
  for (int i = 0; i < 500; ++i) {
    auto* img = ui::UIBuilder::CreateImage("Item", canvas->gameObject(), {50, 50});
    GameObject* go = img->gameObject();
    objects.push_back(go);
    TweenHandle h;
    switch (i % 5) {
      case 0: h = Tween::MoveLocal(go, {100, 50, 0}, 1.5f); break;
      case 1: h = Tween::Scale(go, {1.1f, 1.1f, 1.1f}, 0.3f); break;
      case 2: h = Tween::RotateAround(go, {0, 0, -1}, 360, 1.5f); break;
      case 3: h = Tween::Color(img, Color{1, 1, 1, 0}, 1.0f); break;
      case 4: h = Tween::Value(go, 0.0f, 1.0f, 0.5f, [img](float v) { img->SetFillAmount(v); }); break;
    }
    h.SetEase(static_cast<Ease>(i % kEaseCount)).SetLoopPingPong().SetIgnoreTimeScale(i % 2 == 0);
  }
}

void BM_TweenFrame500(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  std::vector<GameObject*> objects;
  Fill(world, objects);
  TweenSystem& tweens = TweenSystem::Of(world);
  if (tweens.RunningCount() != 500) state.SkipWithError("expected 500 tweens");
  for (auto _ : state) tweens.OnAnimate(1.0f / 30.0f, 1.0f / 30.0f);
  state.counters["tweens"] = tweens.RunningCount();
}
BENCHMARK(BM_TweenFrame500)->Unit(benchmark::kMicrosecond);

// The same inside whole frames of an otherwise empty world.
void BM_WorldFrameWith500Tweens(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  std::vector<GameObject*> objects;
  Fill(world, objects);
  for (auto _ : state) world.Step(1.0f / 30.0f);
}
BENCHMARK(BM_WorldFrameWith500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
