#pragma once
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/WorldSystem.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace castra {

class CohortSoldier;

// Every soldier of one world, in order of creation: the candidates of the enemy searches,
// the Ripper's sweep and the elephants' spacing, which would otherwise scan every object
// of the scene for a tag. Callers still check each soldier's tag and state.
// It holds handles only, never owns a soldier; gone soldiers read as null until the end
// of the frame sweeps them out, so an iteration never sees the list change under it.
class CohortSoldierRegistry : public engine::WorldSystem {
 public:
  static CohortSoldierRegistry& Of(engine::World& world);

  void Add(CohortSoldier* soldier);
  void MarkRemoved() { dirty_ = true; }
  const std::vector<engine::Ref<CohortSoldier>>& soldiers() const { return soldiers_; }
  // The same less those that had fallen or fled by the end of the last frame (gone is
  // final), in the same order: what the enemy searches and the sweep read, so a long
  // fight's dead stop costing every search. Callers still check state and tag.
  const std::vector<engine::Ref<CohortSoldier>>& standing() const { return standing_; }

  // A standing soldier and its object, resolved once for the searches that follow.
  struct Standing {
    CohortSoldier* soldier;
    engine::GameObject* object;
  };
  // The standing soldiers whose object carries `tag` (one of the two cohort tags), in the
  // same order: an enemy search reads one side only and resolves no handle per
  // candidate. Callers still check state, activity and destruction. The pointers hold
  // until a soldier is added, retagged or anything is freed, or the frame ends; nothing
  // keeps them longer.
  const std::vector<Standing>& StandingTagged(std::string_view tag);
  // Soldiers' tags are written by their cohort, which says so here.
  void MarkRetagged() { sidesKnown_ = false; }

  void OnEndOfFrame() override;
  void OnObjectDestroyed(engine::ObjectId) override { sidesKnown_ = false; }
  void OnSceneUnloaded() override { OnEndOfFrame(); }

 private:
  std::vector<engine::Ref<CohortSoldier>> soldiers_;
  std::vector<engine::Ref<CohortSoldier>> standing_;
  bool dirty_ = false;
  void SortSides();

  std::vector<Standing> attackers_, defenders_;
  bool sidesKnown_ = false;
};

}  // namespace castra
