#pragma once
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "engine/Component.h"

namespace castra {

// A ballista tower on a wall slot. For now it holds its ammunition choice and its ready
// state; aiming and volleys come with the towers themselves.
class TowerController : public engine::Component {
 public:
  TowerAmmoType ballistaSelected = TowerAmmoType::Big;
  int tier = 0;
  // Takes the chosen ammunition into use; counted by the builder's tests.
  void SetInitialStatus() { ++statusSets_; }
  int statusSets() const { return statusSets_; }

 private:
  int statusSets_ = 0;
};

}  // namespace castra
