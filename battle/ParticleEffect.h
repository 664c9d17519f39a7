#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace castra {

// A visual effect (hero auras, perk marks, dust). It only holds what the game sets on it;
// the desktop backend draws it. It never affects play.
class ParticleEffect : public engine::Component {
 public:
  engine::Color startColor{1, 1, 1, 1};
  bool playing = true;
  void Play() { playing = true; }
  void Stop() { playing = false; }
};

}  // namespace castra
