#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class PowerArrowBehaviour;

// One shower of arrows: the arrows fall by themselves; the shower only removes itself
// (and whatever arrows it still holds) after its time.
class ArrowsShower : public engine::Component {
 public:
  float timeToDestroy = 5.0f;
  std::vector<engine::Ref<PowerArrowBehaviour>> arrowsArray;

  void Update() override;
};

}  // namespace castra
