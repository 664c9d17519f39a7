#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace castra {

// One shower of boulders: it pushes its boulders once towards the enemy (towards -x when
// the player invades), plays its landing sound once, and removes itself `timeToDestroy`
// after the last boulder has landed. A boulder that never lands keeps it alive.
class BouldersShower : public engine::Component {
 public:
  float timeToDestroy = 2.0f;
  std::vector<engine::Ref<engine::Rigidbody>> bouldersRigidbodyArray;
  std::string sfxStart = "Sounds/Battle/BouldersShowerStart";
  std::string sfxHit = "Sounds/Battle/BouldersShowerHit";
  engine::Ref<engine::AudioSource> audioSource;

  bool IsStucked(size_t i) const { return i < stuck_.size() && stuck_[i]; }
  void SetStucked(size_t i, bool on);
  bool allLanded() const { return allLanded_; }
  void PlaySfxHit();
  int hitSoundsPlayed() const { return hitSounds_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<bool> stuck_;
  bool allLanded_ = false;
  bool hitPlayed_ = false;
  int hitSounds_ = 0;
};

}  // namespace castra
