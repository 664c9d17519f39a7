#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

// The icon over the tavern building in the home city. The battlefield builder shows and
// hides it; what it shows comes with the missions.
class TavernWorldIcon : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tavernIcon;
  bool isInitialized = false;
  void UpdateTavernIcon() {}

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace castra
