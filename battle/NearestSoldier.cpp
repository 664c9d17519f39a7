#include "battle/NearestSoldier.h"

#include "battle/CohortSoldier.h"
#include "battle/CohortSoldierRegistry.h"
#include "engine/GameObject.h"

namespace castra {

CohortSoldier* NearestSoldier(engine::World& world, std::string_view tag, engine::Vec3 from, float maxDistance) {
  CohortSoldier* best = nullptr;
  float bestDistance = 0;
  const float reach = maxDistance * maxDistance;  // squared: no root per soldier
  // The fallen are skipped anyway: the standing list spares a long fight's dead.
  for (const auto& ref : CohortSoldierRegistry::Of(world).standing()) {
    CohortSoldier* s = ref.get();
    if (!s || s->destroying() || IsGone(s->state)) continue;
    const engine::GameObject* go = s->gameObject();
    if (go->destroying() || !go->activeInHierarchy() || go->tag() != tag) continue;
    const float d = (go->transform().position() - from).SqrMagnitude();
    if (d <= reach && (!best || d < bestDistance)) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace castra
