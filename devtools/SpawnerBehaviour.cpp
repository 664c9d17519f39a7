/*
 * Each frame adds game time to a timer and, once it passes the interval, takes one pooled
 * instance, parents it here and hands it the velocity.
 */
#include "devtools/SpawnerBehaviour.h"

#include "devtools/PoolInstanceBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace castra {

void SpawnerBehaviour::Update() {
  timer += engine::Time::deltaTime();
  if (timer <= spawnTime) return;
  LanternPool* p = pool.get();
  PoolInstance* instance = p ? p->GetInstance(true) : nullptr;
  if (!instance) return;
  engine::GameObject* go = instance->gameObject();
  go->SetParent(gameObject());
  go->transform().SetPosition(transform().position());
  if (auto* behaviour = go->GetComponent<PoolInstanceBehaviour>()) behaviour->velocity = velocity;
  // Subtracting keeps the overshoot: 0.27 against 0.25 leaves 0.02 for the next spawn.
  timer -= spawnTime;
}

}  // namespace castra
