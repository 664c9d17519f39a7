#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace castra {

// A visual effect (hero auras, perk marks, dust, war cry, impacts). It only holds what the
// game sets on it; the desktop backend draws it. It never affects play.
class ParticleEffect : public engine::Component {
 public:
  engine::Color startColor{1, 1, 1, 1};
  bool playing = true;
  void Play() { playing = true; }
  void Stop() { playing = false; }
  // Stops emitting and removes its object `delay` seconds of scaled time later.
  void StopAndRemove(float delay);

  // Creates the effect resource at a world place, under `parent` when given (keeping that
  // place), removed after `lifetime` seconds of scaled time when it is positive. Null
  // (logged by the resources) for an unknown path.
  static ParticleEffect* Spawn(const std::string& path, engine::Vec3 position, engine::Quat rotation,
                               engine::GameObject* parent = nullptr, float lifetime = 0);
};

}  // namespace castra
