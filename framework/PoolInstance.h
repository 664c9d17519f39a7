#pragma once
// The member side of LanternPool, added to every object the pool makes: when its object is
// deactivated, it goes back to its pool's free queue. It never destroys its object.
#include "engine/Component.h"

namespace castra {

class LanternPool;

class PoolInstance : public engine::Component {
 public:
  PoolInstance() = default;
  explicit PoolInstance(LanternPool* owner);

  void OnDisable() override;

  engine::Ref<LanternPool> pool;
  // Scaled game time at which the pool last handed this member out.
  float lastInstancedTime = 0;

 private:
  friend class LanternPool;
  bool inFreeQueue_ = false;  // so a member is never queued (and handed out) twice
};

}  // namespace castra
