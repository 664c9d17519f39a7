#include "services/IAdsSdk.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace castra {

MainThreadPoster MakeMainThreadPoster(engine::Component* owner) {
  engine::MainThreadQueue* queue = &owner->world().mainThread();
  return [queue, self = engine::Ref<engine::Component>(owner)](std::function<void()> work) {
    // The handle is only resolved on the game thread, when the work runs.
    queue->Post([self, work = std::move(work)] {
      if (self) work();
    });
  };
}

}  // namespace castra
