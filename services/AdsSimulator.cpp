/*
 * Counts down the delays of simulated ad loads. Schedule queues a load on one component, which is
 * made on demand, and Update takes the frame time off each load and finishes those that have run
 * out. The queue holds its ads weakly, so an ad dropped while loading leaves the queue unfinished.
 */
#include "services/AdsSimulator.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/SimulatedAd.h"

namespace castra {

namespace {
engine::Ref<AdsSimulator>& Current() {
  static engine::Ref<AdsSimulator> current;
  return current;
}
}  // namespace

AdsSimulator* AdsSimulator::Instance() {
  if (AdsSimulator* s = Current().get()) return s;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  engine::GameObject* go = world->CreateObject("AdsSimulator");
  go->SetDontDestroyOnLoad(true);
  Current() = go->AddComponent<AdsSimulator>();
  return Current().get();
}

void AdsSimulator::Schedule(const std::shared_ptr<SimulatedAd>& ad, float seconds) {
  // With no delay, or no world to hold the component, the load finishes inside this call, before
  // Schedule returns.
  AdsSimulator* s = seconds > 0 ? Instance() : nullptr;
  if (!s) {
    ad->FinishLoad();
    return;
  }
  s->loads_.push_back({ad, seconds});
}

void AdsSimulator::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  std::vector<std::shared_ptr<SimulatedAd>> done;
  for (size_t i = 0; i < loads_.size();) {
    loads_[i].remaining -= dt;
    if (loads_[i].remaining > 0 && !loads_[i].ad.expired()) {
      ++i;
      continue;
    }
    if (auto ad = loads_[i].ad.lock()) done.push_back(std::move(ad));
    // The index stays put, since the next load moves into this slot.
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Finished after the sweep: a listener may start another load.
  for (auto& ad : done) ad->FinishLoad();
}

}  // namespace castra
