/*
 * Starts voices for sources, records each start, and drives playing time. OnAnimate passes the
 * listener's position to the backend, then advances the listed sources and drops those gone
 * silent. The list holds ids, not pointers, so a source freed between ticks looks up as null and
 * is skipped. A source's listed_ flag must agree with its place on a list, or it would be ticked
 * twice or not at all.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<HeadlessAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(World& world) {
  auto& s = world.System<AudioSystem>();
  s.world_ = &world;
  return s;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // A null is ignored, so backend_ is never empty. Sources hold voice numbers issued by the old
  // backend, so swap before anything plays.
  if (backend) backend_ = std::move(backend);
}

void AudioSystem::Register(AudioSource* s) { s->order_ = nextOrder_++; }

void AudioSystem::StartTicking(AudioSource* s) {
  if (s->listed_) return;
  s->listed_ = true;
  const Listed entry{s->order_, s->id()};
  // Inserting into ticking_ now would shift entries under OnAnimate's loop.
  if (inTick_) {
    joining_.push_back(entry);
    return;
  }
  // Keeps creation order: with 2, 5 and 9 listed, 7 goes in before 9.
  auto at = std::upper_bound(ticking_.begin(), ticking_.end(), entry.order,
                             [](uint64_t order, const Listed& l) { return order < l.order; });
  ticking_.insert(at, entry);
}

int AudioSystem::StartVoice(AudioSource& s, const AudioClip& clip, float volumeScale, bool oneShot, bool loop) {
  PlayedSound p;
  p.clip = clip.name();
  // Recorded before mute and master volume: 0.5 under a master of 0.5 is recorded as 0.5 but
  // requested as 0.25.
  p.volume = s.volume() * volumeScale;
  p.pitch = s.pitch();
  p.position = s.transform().position();
  p.source = s.id();
  p.sourceName = s.gameObject()->name();
  p.frame = world_ ? world_->time().frameCount : 0;
  p.oneShot = oneShot;
  p.loop = loop;
  p.muted = s.mute;
  // Recorded before the backend is asked, so a sound it can't voice still counts as played.
  Record(p);
  VoiceRequest req;
  req.clip = clip.name();
  req.volume = s.mute ? 0 : Clamp01(p.volume * listenerVolume);
  req.pitch = s.pitch();
  req.loop = loop;
  req.spatial = s.spatialBlend > 0.5f;
  req.position = p.position;
  return backend_->Start(req);
}

void AudioSystem::Record(PlayedSound p) {
  played_.push_back(std::move(p));
  while (played_.size() > kRecordLimit) played_.pop_front();
}

int AudioSystem::CountPlayed(const std::string& clip) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

void AudioSystem::OnAnimate(float scaledDt, float unscaledDt) {
  if (auto* l = static_cast<AudioListener*>(static_cast<Component*>(ObjectTable::Get(listener_)))) {
    listenerPosition = l->transform().position();
    backend_->SetListener(listenerPosition);
  }
  inTick_ = true;
  // Compacts the list in place; kept never passes i, so no unread entry is overwritten.
  size_t kept = 0;
  for (size_t i = 0; i < ticking_.size(); ++i) {
    auto* s = static_cast<AudioSource*>(static_cast<Component*>(ObjectTable::Get(ticking_[i].source)));
    if (!s) continue;  // freed
    if (!s->destroying() && s->Ticking()) s->Advance(unscaledDt);
    // Asked again because Advance may just have ended the last sound. Paused sources stay listed.
    if (s->Ticking())
      ticking_[kept++] = ticking_[i];
    else
      s->listed_ = false;
  }
  ticking_.resize(kept);
  inTick_ = false;
  // Nothing a tick does starts a sound today; should it, the source ticks from the next frame.
  if (!joining_.empty()) {
    std::vector<Listed> joining = std::move(joining_);
    joining_.clear();
    for (const Listed& l : joining)
      if (auto* s = static_cast<AudioSource*>(static_cast<Component*>(ObjectTable::Get(l.source)))) {
        // The flag was set on joining; left set, StartTicking would return without listing the
        // source.
        s->listed_ = false;
        StartTicking(s);
      }
  }
}

}  // namespace engine
