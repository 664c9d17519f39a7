#pragma once
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "engine/Component.h"

namespace castra {

// A catapult on the wall. For now it holds its ammunition choice and its reload; aiming
// and boulders come with the catapult itself.
class CatapultController : public engine::Component {
 public:
  CatapultAmmoType catapultSelected = CatapultAmmoType::Big;
  float TimeReload = 10.0f;
  float TimeReloadCounter = 0;
  void SetInitialStatus() { ++statusSets_; }
  int statusSets() const { return statusSets_; }

 private:
  int statusSets_ = 0;
};

}  // namespace castra
