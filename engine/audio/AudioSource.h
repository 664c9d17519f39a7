#pragma once
// A sound source on a game object: one clip played with Play (looping or not), and any
// number of overlapping one-shots. Playing time advances in real (unscaled) time times
// the pitch, so a frozen game still hears its sounds end. isPlaying is true while the clip
// or any one-shot sounds. Disabling the source or deactivating its object stops it.
// The source never outlives its object and keeps no pointer to another object.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // plays when enabled
  float spatialBlend = 0;    // 0: heard flat, 1: placed at its position

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0, 1]; a NaN reads as 0
  float pitch() const { return pitch_; }
  void SetPitch(float p);

  void Play();
  void Stop();  // the clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds);

  // Plays `clip` once at a world position through a temporary object named
  // "One shot audio", which is destroyed when the clip has ended.
  static AudioSource* PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioClip clip;
    float remaining = 0;
    float volumeScale = 1;
    int backendVoice = 0;
  };
  AudioSystem& System() const;
  void Advance(float dt);  // the audio system's tick
  // Whether a tick has anything to do: most sources sit silent most of the time.
  bool Ticking() const { return playing_ || !oneShots_.empty() || destroyWhenDone_; }
  void StopVoice(Voice& v);

  float volume_ = 1;
  float pitch_ = 1;
  float time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  int mainVoice_ = 0;
  bool destroyWhenDone_ = false;
  std::vector<Voice> oneShots_;
  uint64_t order_ = 0;   // place in creation order, given by the audio system
  bool listed_ = false;  // on the audio system's ticking list
};

}  // namespace engine
