#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace castra {

// A group of sound clips of which one, drawn at random, is played, with a volume factor.
// A plain value set on the scene's components; it never keeps a source.
class SoundPool {
 public:
  SoundPool() = default;
  SoundPool(std::vector<engine::AudioClip> clips, float volume = 1) : volumeModifier(volume), audios(std::move(clips)) {}
  // Clips by resource name.
  static SoundPool FromNames(const std::vector<std::string>& names, float volume = 1);

  float volumeModifier = 1;
  std::vector<engine::AudioClip> audios;

  // A clip drawn uniformly; the empty clip when the pool is empty.
  engine::AudioClip GetRandomSound() const;
  // Plays a random clip once on `source` at volumeModifier x volume; the empty clip (and
  // no sound) when the pool is empty or there is no source.
  engine::AudioClip PlayRandomSound(engine::AudioSource* source, float volume = 1) const;
  // The same at a world position, through a temporary source of the engine.
  engine::AudioClip PlayRandomSoundAtPosition(engine::Vec3 position, float volume = 1) const;
};

}  // namespace castra
