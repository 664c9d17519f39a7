#pragma once
#include <vector>

#include "engine/Component.h"
#include "interface/SoundPool.h"

namespace castra {

// Keeps sound pools referenced so that they load with the scene. It plays nothing.
class PreloadSoundpools : public engine::Component {
 public:
  std::vector<SoundPool> soundPools;
};

}  // namespace castra
