/*
 * Keeps the soldiers of a world in order of creation and splits the standing ones by tag when
 * asked. Adding, retagging, a destroyed object or the end of a frame only clears `sidesKnown_`;
 * the next tagged query rebuilds both side lists. Soldiers leave the main lists only in the
 * end-of-frame sweep.
 */
#include "battle/CohortSoldierRegistry.h"

#include <algorithm>

#include "battle/BattleTags.h"
#include "battle/CohortSoldier.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace castra {

CohortSoldierRegistry& CohortSoldierRegistry::Of(engine::World& world) { return world.System<CohortSoldierRegistry>(); }

void CohortSoldierRegistry::Add(CohortSoldier* soldier) {
  soldiers_.push_back(soldier);
  standing_.push_back(soldier);
  sidesKnown_ = false;
}

const std::vector<CohortSoldierRegistry::Standing>& CohortSoldierRegistry::StandingTagged(std::string_view tag) {
  if (!sidesKnown_) SortSides();
  if (tag == tags::kCohortAttack) return attackers_;
  if (tag == tags::kCohortDefence) return defenders_;
  static const std::vector<Standing> none;  // soldiers carry one of the two tags
  return none;
}

void CohortSoldierRegistry::SortSides() {
  attackers_.clear();
  defenders_.clear();
  const std::string_view attack = tags::kCohortAttack, defence = tags::kCohortDefence;
  // Walking `standing_` in order gives both sides the same order. Null handles are skipped, so the
  // stored pointers are valid when written.
  for (const auto& ref : standing_) {
    CohortSoldier* s = ref.get();
    if (!s) continue;
    engine::GameObject* go = s->gameObject();
    if (go->tag() == attack)
      attackers_.push_back({s, go});
    else if (go->tag() == defence)
      defenders_.push_back({s, go});
  }
  sidesKnown_ = true;
}

void CohortSoldierRegistry::OnEndOfFrame() {
  sidesKnown_ = false;
  // Done every frame whatever `dirty_` says, since a soldier can fall or flee without being
  // destroyed.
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
