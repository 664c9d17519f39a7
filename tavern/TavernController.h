#pragma once
#include "engine/Component.h"

namespace castra {

// The tavern as the battlefield needs it: whether it is unlocked, and starting its
// mission machinery once the building first appears. Missions come later.
// It never unlocks the tavern by itself: the battlefield builder records that.
class TavernController : public engine::Component {
 public:
  // Unlocked already; or by wall level when no wave unlocks it; or by the wave.
  static bool CheckCondition();
  // Starts the missions once (further calls do nothing).
  void TryInitializeTavern();
  bool initialized() const { return initialized_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoadInitialComplete() {}
  bool initialized_ = false;
};

}  // namespace castra
