/*
 * Keeps a source's playback state and counts playing time itself, so a sound's end doesn't depend
 * on the backend reporting it. Play and PlayOneShot get a voice from AudioSystem::StartVoice and
 * put the source on the ticking list; the system's tick then calls Advance, which retires whatever
 * has run out. A voice number of 0 means there is no backend voice to control.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem& AudioSource::System() const { return AudioSystem::Of(world()); }

void AudioSource::Awake() { System().Register(this); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetVolume(float v) {
  volume_ = v > 0 ? (v < 1 ? v : 1) : 0;
  AudioSystem& sys = System();
  float master = mute ? 0 : sys.listenerVolume;
  if (mainVoice_) sys.backend().SetVolume(mainVoice_, volume_ * master);
  // A one-shot's scale has no upper limit, hence the clamp: volume 0.5 with scale 3 at full master
  // gives 1.5, sent as 1.
  for (Voice& v1 : oneShots_)
    if (v1.backendVoice) sys.backend().SetVolume(v1.backendVoice, Clamp01(volume_ * v1.volumeScale * master));
}

void AudioSource::SetPitch(float p) {
  if (std::isfinite(p)) pitch_ = p;
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AUDIO - '" + name() + "' can't play while inactive or disabled");
    return;
  }
  AudioSystem& sys = System();
  // The old voice must go before its number is overwritten, or nothing could stop it any more.
  // One-shots play on.
  if (mainVoice_) sys.backend().Stop(mainVoice_);
  playing_ = true;
  paused_ = false;
  time_ = 0;
  mainVoice_ = sys.StartVoice(*this, clip, 1, false, loop);
  sys.StartTicking(this);
}

void AudioSource::StopVoice(Voice& v) {
  if (v.backendVoice) System().backend().Stop(v.backendVoice);
  v.backendVoice = 0;
}

void AudioSource::Stop() {
  // OnDisable and OnDestroy both come here; a silent source has nothing to undo.
  if (!playing_ && oneShots_.empty() && !mainVoice_) return;
  AudioSystem& sys = System();
  if (mainVoice_) sys.backend().Stop(mainVoice_);
  mainVoice_ = 0;
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  AudioSystem& sys = System();
  if (mainVoice_) sys.backend().SetPaused(mainVoice_, true);
  for (Voice& v : oneShots_)
    if (v.backendVoice) sys.backend().SetPaused(v.backendVoice, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioSystem& sys = System();
  if (mainVoice_) sys.backend().SetPaused(mainVoice_, false);
  for (Voice& v : oneShots_)
    if (v.backendVoice) sys.backend().SetPaused(v.backendVoice, false);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (!c) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AUDIO - '" + name() + "' can't play while inactive or disabled");
    return;
  }
  // Negated so that a NaN scale becomes 0, as a negative one does.
  if (!(volumeScale > 0)) volumeScale = 0;
  Voice v;
  v.clip = c;
  v.remaining = c.length();
  v.volumeScale = volumeScale;
  AudioSystem& sys = System();
  v.backendVoice = sys.StartVoice(*this, c, volumeScale, true, false);
  oneShots_.push_back(std::move(v));
  sys.StartTicking(this);
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) return;
  float len = clip.length();
  time_ = Clamp(seconds, 0, len);
}

void AudioSource::Advance(float dt) {
  if (!paused_) {
    // At pitch 2 a tick of 0.1 s uses up 0.2 s of sound. A negative pitch counts as 0, so the
    // sound holds its place and doesn't run out.
    const float d = dt * (pitch_ > 0 ? pitch_ : 0);
    if (playing_) {
      time_ += d;
      const float len = clip.length();
      if (time_ >= len) {
        // The overshoot is kept so loops don't drift: a 0.5 s clip reaching 0.65 goes on from
        // 0.15. A clip of length 0 ends even when looping, which keeps fmod from dividing by zero.
        if (loop && len > 0) {
          time_ = std::fmod(time_, len);
        } else {
          playing_ = false;
          time_ = 0;
          if (mainVoice_) System().backend().Stop(mainVoice_);
          mainVoice_ = 0;
        }
      }
    }
    for (size_t i = 0; i < oneShots_.size();) {
      oneShots_[i].remaining -= d;
      if (oneShots_[i].remaining <= 0) {
        StopVoice(oneShots_[i]);
        oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
      } else {
        // Advances only when nothing was erased, since erasing moves the next one-shot into slot
        // i.
        ++i;
      }
    }
  }
  // isPlaying is also false during a pause, so paused_ is tested to keep a paused source's object
  // alive.
  if (destroyWhenDone_ && !isPlaying() && !paused_) {
    destroyWhenDone_ = false;
    world().Destroy(gameObject());
  }
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClip& c, Vec3 position, float volume) {
  if (!c) return nullptr;
  World& w = World::Current();
  GameObject* go = w.CreateObject("One shot audio");
  // Position, blend, volume and clip are set before Play because StartVoice reads them when the
  // voice starts.
  go->transform().SetPosition(position);
  auto* s = go->AddComponent<AudioSource>();
  s->spatialBlend = 1;
  s->SetVolume(volume);
  s->clip = c;
  s->destroyWhenDone_ = true;
  // Listed here as well as in Play, so the temporary object is still ticked and destroyed if Play
  // returns early.
  s->System().StartTicking(s);
  s->Play();
  return s;
}

}  // namespace engine
