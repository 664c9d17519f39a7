#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}

namespace castra {

// The scenery's ambient sound sources, switched on and off with the sound-effects setting.
// It registers itself while it exists; it never plays a source that is already playing.
class ScenariosSfx : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> audioSource;

  void TurnOffSfx();
  void TurnOnSfx();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace castra
