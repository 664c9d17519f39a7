#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class CohortSoldier;

// Sits on each box of a soldier that projectiles hit and passes the hit to the soldier as
// one that is not melee and has no striker. It keeps no health of its own.
class CohortSoldierArrowReceiver : public engine::Component {
 public:
  engine::Ref<CohortSoldier> soldierScript;

  void Hitted(float damage);
};

}  // namespace castra
