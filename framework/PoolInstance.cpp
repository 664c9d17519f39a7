#include "framework/PoolInstance.h"

#include "engine/GameObject.h"
#include "framework/LanternPool.h"

namespace castra {

PoolInstance::PoolInstance(LanternPool* owner) : pool(owner) {}

void PoolInstance::OnDisable() {
  // Only a deactivated object comes back; one being destroyed is gone for good.
  engine::GameObject* go = gameObject();
  if (go->destroying() || go->activeInHierarchy() || inFreeQueue_) return;
  if (LanternPool* p = pool.get()) p->ReturnToPool(this);
}

}  // namespace castra
