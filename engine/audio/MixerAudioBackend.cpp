/*
 * Plays voices on SDL_mixer channels. Start renders a clip on first use, caches it by name and
 * notes which voice its channel carries; later calls find the channel by searching for the voice.
 * Reusing a channel overwrites its entry, so a number kept from an ended sound can't stop or
 * change the newer one. Until Open succeeds, Start returns 0.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/ClipSynth.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
int Volume128(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

// The chunk points into samples, which must not be resized or freed while SDL_mixer may play it.
struct MixerAudioBackend::Chunk {
  std::vector<int16_t> samples;  // stereo, interleaved
  Mix_Chunk chunk{};
};

MixerAudioBackend::MixerAudioBackend() = default;

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  // Halted here because chunks_ is freed after this body, and a playing channel would read the
  // freed samples.
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("AUDIO - no audio device (") + SDL_GetError() + "); the game is silent");
    return false;
  }
  if (Mix_OpenAudio(rate_, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("AUDIO - no audio device (") + Mix_GetError() + "); the game is silent");
    // Undone here, as the destructor does nothing while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = rate_, channels = 2;
  Uint16 format = 0;
  // Clips are rendered at the rate the device really uses; at another rate they would play at the
  // wrong pitch and speed.
  if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0) rate_ = freq;
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

int MixerAudioBackend::Start(const VoiceRequest& request) {
  if (!open_ || request.clip.empty()) return 0;
  auto it = chunks_.find(request.clip);
  if (it == chunks_.end()) {
    auto c = std::make_unique<Chunk>();
    std::vector<int16_t> mono = ClipSynth::Render(request.clip, rate_);
    c->samples.resize(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) c->samples[2 * i] = c->samples[2 * i + 1] = mono[i];
    // Tells SDL_mixer that the sample buffer isn't its own to free.
    c->chunk.allocated = 0;
    c->chunk.abuf = reinterpret_cast<Uint8*>(c->samples.data());
    c->chunk.alen = static_cast<Uint32>(c->samples.size() * sizeof(int16_t));
    c->chunk.volume = MIX_MAX_VOLUME;
    it = chunks_.emplace(request.clip, std::move(c)).first;
  }
  const int channel = Mix_PlayChannel(-1, &it->second->chunk, request.loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: this one is not heard
  Mix_Volume(channel, Volume128(request.volume));
  if (request.spatial) {
    // Left or right of the listener, by up to 30 world units.
    float side = std::clamp((request.position.x - listener_.x) / 30.0f, -1.0f, 1.0f);
    // A source 15 units to the right has side 0.5, giving right 191 and left 64. Panning is set
    // only at the start, so a moving source keeps it.
    Uint8 right = static_cast<Uint8>(std::lround(127.5f + 127.5f * side));
    Mix_SetPanning(channel, static_cast<Uint8>(255 - right), right);
  } else {
    Mix_SetPanning(channel, 255, 255);
  }
  // Numbers begin at 1, leaving 0 to mean that no voice started.
  channelVoice_[channel] = ++lastVoice_;
  return lastVoice_;
}

int MixerAudioBackend::Channel(int voice) const {
  for (const auto& [channel, v] : channelVoice_)
    if (v == voice) return channel;
  return -1;
}

void MixerAudioBackend::Stop(int voice) {
  const int channel = Channel(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_.erase(channel);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  if (int channel = Channel(voice); channel >= 0) Mix_Volume(channel, Volume128(volume));
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
  const int channel = Channel(voice);
  if (channel < 0) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  const int channel = Channel(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
