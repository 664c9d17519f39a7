#pragma once
// The ears of the scene (on the camera): positioned sounds are placed relative to it.
// `volume` is the master volume of every sound in the world.
#include "engine/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static float volume();
  static void SetVolume(float v);  // clamped to [0, 1], the current world's
  void OnEnable() override;
};

}  // namespace engine
