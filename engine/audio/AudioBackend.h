#pragma once
// Where sounds are heard. The engine keeps every source's state (playing, time, volume)
// itself and tells the backend only to start, change and stop voices, so the headless
// backend can do nothing and the game behaves the same. A backend never calls back into
// the game.
#include <string>

#include "engine/Math.h"

namespace engine {

struct VoiceRequest {
  std::string clip;
  float volume = 1;  // 0..1, listener volume already applied
  float pitch = 1;
  bool loop = false;
  bool spatial = false;
  Vec3 position{};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a voice number (> 0), or 0 when it could not play.
  virtual int Start(const VoiceRequest& request) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetListener(Vec3 position) {}
};

}  // namespace engine
