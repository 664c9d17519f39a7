/*
 * Two lists carry the work: one holds each member made and still known, the other queues the free
 * ones. A request takes the front of the free queue, then makes a member if the cap allows, then
 * may fall back on one already in use; ReturnToPool puts members at the back of the queue.
 * Destroyed members are filtered out when a list is read, not when they die.
 */
#include "framework/LanternPool.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace castra {

namespace {
bool Usable(const engine::Ref<PoolInstance>& r) {
  PoolInstance* m = r.get();
  return m && !m->destroying() && !m->gameObject()->destroying();
}
}  // namespace

LanternPool::Template LanternPool::FromResource(std::string path) {
  return [path = std::move(path)] { return engine::Resources::Instantiate(path); };
}

LanternPool::LanternPool(Template t, int32_t max, bool fifo)
    : poolTemplate(std::move(t)), maxPoolSize(max), fifoWhenFull(fifo) {}

PoolInstance* LanternPool::GetInstance(bool setActive) {
  PoolInstance* member = TryToGetFromPool();
  if (!member) {
    // Without this, destroyed members would still fill the cap: with a cap of 3 and one of 3
    // members destroyed, the size falls to 2 and a new one can be made.
    DropDestroyedMembers();
    if (maxPoolSize == -1 || static_cast<int32_t>(poolObjects.size()) < maxPoolSize)
      member = CreateInstance();
    else if (fifoWhenFull)
      member = GetFIFOInstance();
  }
  if (!member) return nullptr;
  member->inFreeQueue_ = false;
  member->lastInstancedTime = engine::Time::time();
  if (setActive) member->gameObject()->SetActive(true);
  return member;
}

int LanternPool::MemberCount() const {
  return static_cast<int>(std::count_if(poolObjects.begin(), poolObjects.end(), Usable));
}

int LanternPool::FreeCount() const {
  return static_cast<int>(std::count_if(inactiveObjects.begin(), inactiveObjects.end(), Usable));
}

PoolInstance* LanternPool::TryToGetFromPool() {
  while (!inactiveObjects.empty()) {
    engine::Ref<PoolInstance> front = inactiveObjects.front();
    inactiveObjects.pop_front();
    if (Usable(front)) return front.get();
  }
  return nullptr;
}

PoolInstance* LanternPool::CreateInstance() {
  engine::GameObject* go = poolTemplate ? poolTemplate() : nullptr;
  if (!go) {
    engine::Log::Error("POOL - the pool's template made no object");
    return nullptr;
  }
  if (go->parent()) go->SetParent(nullptr);
  PoolInstance* member = go->GetComponent<PoolInstance>();
  // The template's object may already carry the component, so the pool pointer is set below in
  // either case.
  if (!member) member = go->AddComponent<PoolInstance>(this);
  member->pool = this;
  poolObjects.emplace_back(member);
  return member;
}

PoolInstance* LanternPool::GetFIFOInstance() {
  PoolInstance* oldest = nullptr;
  for (const auto& r : poolObjects) {
    if (!Usable(r)) continue;
    PoolInstance* m = r.get();
    // The strict comparison lets the member made first win when two were handed out at the same
    // time.
    if (!oldest || m->lastInstancedTime < oldest->lastInstancedTime) oldest = m;
  }
  return oldest;
}

void LanternPool::ReturnToPool(PoolInstance* member) {
  member->inFreeQueue_ = true;
  inactiveObjects.emplace_back(member);
}

void LanternPool::DropDestroyedMembers() {
  std::erase_if(poolObjects, [](const engine::Ref<PoolInstance>& r) { return !Usable(r); });
}

}  // namespace castra
