#include "battle/CohortSoldierRegistry.h"

#include <algorithm>

#include "battle/CohortSoldier.h"
#include "engine/World.h"

namespace castra {

CohortSoldierRegistry& CohortSoldierRegistry::Of(engine::World& world) { return world.System<CohortSoldierRegistry>(); }

void CohortSoldierRegistry::Add(CohortSoldier* soldier) {
  soldiers_.push_back(soldier);
  standing_.push_back(soldier);
}

void CohortSoldierRegistry::OnEndOfFrame() {
  std::erase_if(standing_, [](const engine::Ref<CohortSoldier>& s) {
    CohortSoldier* p = s.get();
    return !p || p->destroying() || IsGone(p->state);
  });
  if (!dirty_) return;
  dirty_ = false;
  // Destroyed soldiers are freed after this phase; a handle already null goes now, the
  // ones being destroyed this frame go at the next sweep.
  std::erase_if(soldiers_, [](const engine::Ref<CohortSoldier>& s) {
    CohortSoldier* p = s.get();
    return !p || p->destroying();
  });
}

}  // namespace castra
