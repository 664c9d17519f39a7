#pragma once
// The desktop's sound: SDL2_mixer voices of clips made by ClipSynth (nothing is read from
// disk). Open fails, with one log line, when there is no audio device; the world then
// keeps its silent backend and the game plays on unchanged. Positioned sounds are panned
// by their side of the listener.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  // Opens the audio device; false (logged once) when there is none.
  bool Open();
  bool isOpen() const { return open_; }

  int Start(const VoiceRequest& request) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(int voice, bool paused) override;
  void SetListener(Vec3 position) override { listener_ = position; }

  // Whether the voice still sounds on its channel (tests).
  bool IsPlaying(int voice) const;
  size_t clipsMade() const { return chunks_.size(); }

 private:
  struct Chunk;
  int Channel(int voice) const;

  bool open_ = false;
  int rate_ = 22050;
  int lastVoice_ = 0;
  Vec3 listener_{};
  std::map<std::string, std::unique_ptr<Chunk>> chunks_;
  std::map<int, int> channelVoice_;  // channel -> the voice started on it last
};

}  // namespace engine
