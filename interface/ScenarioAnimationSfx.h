#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}

namespace castra {

// Starts one scenery sound (the source on its own object) when it is created, if sound
// effects are on. It is not registered and never stops the sound itself.
class ScenarioAnimationSfx : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> myAudio;
  void Awake() override;
};

}  // namespace castra
