/*
 * Loads groups of clips and plays a random one, once, through a given source or at a point in the
 * world. Both play methods return the clip they drew, so the caller can tell what was played.
 */
#include "interface/SoundPool.h"

#include "engine/Random.h"
#include "engine/audio/AudioSource.h"

namespace castra {

SoundPool SoundPool::FromNames(const std::vector<std::string>& names, float volume) {
  std::vector<engine::AudioClip> clips;
  clips.reserve(names.size());
  for (const auto& n : names) clips.push_back(engine::AudioClip::Load(n));
  return SoundPool(std::move(clips), volume);
}

engine::AudioClip SoundPool::GetRandomSound() const {
  if (audios.empty()) return {};
  // The upper bound has to be exclusive: two clips give RangeInt(0, 2), and the valid indices are
  // 0 and 1.
  return audios[engine::Random::RangeInt(0, static_cast<int>(audios.size()))];
}

engine::AudioClip SoundPool::PlayRandomSound(engine::AudioSource* source, float volume) const {
  if (audios.empty() || !source) return {};
  engine::AudioClip clip = GetRandomSound();
  source->PlayOneShot(clip, volumeModifier * volume);
  return clip;
}

engine::AudioClip SoundPool::PlayRandomSoundAtPosition(engine::Vec3 position, float volume) const {
  if (audios.empty()) return {};
  engine::AudioClip clip = GetRandomSound();
  engine::AudioSource::PlayClipAtPoint(clip, position, volumeModifier * volume);
  return clip;
}

}  // namespace castra
