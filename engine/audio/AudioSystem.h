#pragma once
// A world's audio: the sources that exist, the backend they play through, and the record
// of what played (clip, volume, position, source, frame), which tests assert on. The record
// keeps the latest 4096 entries. Sources tick in phase 6 in real time.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/WorldSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class World;
class AudioSource;
class AudioListener;

struct PlayedSound {
  std::string clip;
  float volume = 1;  // the source's volume times the one-shot's scale
  float pitch = 1;
  Vec3 position{};   // of the source's object
  ObjectId source{};
  std::string sourceName;  // its object's name
  long long frame = 0;
  bool oneShot = false;
  bool loop = false;
  bool muted = false;
};

class AudioSystem : public WorldSystem {
 public:
  static constexpr size_t kRecordLimit = 4096;

  AudioSystem();
  ~AudioSystem() override;
  static AudioSystem& Of(World& world);

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  const std::deque<PlayedSound>& played() const { return played_; }
  // How many times a clip was played since the last ClearPlayed (within the record).
  int CountPlayed(const std::string& clip) const;
  const PlayedSound* LastPlayed() const { return played_.empty() ? nullptr : &played_.back(); }
  void ClearPlayed() { played_.clear(); }

  float listenerVolume = 1;
  Vec3 listenerPosition{};

  void OnAnimate(float scaledDt, float unscaledDt) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Register(AudioSource* s);
  // A source that has just begun to sound joins the ticking list (once).
  void StartTicking(AudioSource* s);
  int StartVoice(AudioSource& s, const AudioClip& clip, float volumeScale, bool oneShot, bool loop);
  void Record(PlayedSound p);
  void SetListener(ObjectId listener) { listener_ = listener; }

  World* world_ = nullptr;
  std::unique_ptr<AudioBackend> backend_;
  // The sources that may have something to tick, in creation order: most of a battle's
  // sources sit silent, and a tick never visits them. A source leaves the list at the
  // first tick that finds it silent and joins again when it plays.
  struct Listed {
    uint64_t order;
    ObjectId source;
  };
  std::vector<Listed> ticking_;
  std::vector<Listed> joining_;  // started while the list is being ticked
  bool inTick_ = false;
  uint64_t nextOrder_ = 0;
  ObjectId listener_{};
  std::deque<PlayedSound> played_;
};

}  // namespace engine
