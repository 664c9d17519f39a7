#pragma once
// The backend of tests, benchmarks and --headless: plays nothing and hands out voice
// numbers. What was played is recorded by the audio system, whatever the backend.
#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
 public:
  int Start(const VoiceRequest& request) override { return ++lastVoice_; }
  void Stop(int voice) override {}
  void SetVolume(int voice, float volume) override {}
  void SetPaused(int voice, bool paused) override {}
  int voicesStarted() const { return lastVoice_; }

 private:
  int lastVoice_ = 0;
};

}  // namespace engine
