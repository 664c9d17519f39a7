#pragma once
#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace castra {

// Plays short clips at world positions from a recycled set of sources, children of its
// own object: a finished source goes idle and is handed out again before a new one is
// made. The set only grows; it never destroys a source it made.
class GlobalSFX : public engine::Component {
 public:
  std::deque<engine::Ref<engine::AudioSource>> audioSourcesPool;  // idle, oldest first
  std::vector<engine::Ref<engine::AudioSource>> audioSourcesPlaying;
  int lastSoundID = 0;

  void PlaySoundClip(const engine::AudioClip& clip, engine::Vec3 position, float volume = 1);
  engine::AudioSource* GetAudioSourcePool();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace castra
