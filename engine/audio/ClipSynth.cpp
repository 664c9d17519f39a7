/*
 * Turns a clip name into samples in two steps: RecipeFor picks the longest matching table prefix,
 * or a tone pitched by the name's hash, and Render computes each sample as a wave or filtered
 * noise shaped by an envelope. What varies between names beyond the table and the clip's length
 * comes from Hash, never from a clock or random source, which keeps the output repeatable. The
 * table is shared, read at the first request and not locked.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Json.h"

namespace engine {

namespace {
constexpr const char* kTablePath = "Audio/Synth";
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Table {
  bool loaded = false;
  std::map<std::string, ClipSynth::Recipe> byPrefix;
};
Table& T() {
  static Table t;
  return t;
}

// FNV-1a. std::hash wouldn't do, as its values may differ between standard libraries. The cast to
// uint8_t gives the same hash whether char is signed or not.
uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

void LoadTable() {
  Table& t = T();
  t.loaded = true;
  if (!Resources::Exists(kTablePath)) return;
  auto text = Resources::LoadText(kTablePath);
  if (!text) return;
  std::string error;
  auto json = JsonValue::Parse(*text, &error);
  if (!json || !json->IsObject()) {
    Log::Error("AUDIO - " + Resources::Resolve(kTablePath) + ": not an object of sound recipes (" + error +
               "); every clip is a tone");
    return;
  }
  for (const auto& [prefix, v] : json->members()) {
    ClipSynth::Recipe r;
    r.kind = v["kind"].IsString() ? v["kind"].AsString() : r.kind;
    // Values out of range are pulled in without a message: a pitch of 5 becomes 20 Hz.
    r.pitch = std::clamp(v["pitch"].AsFloat(r.pitch), 20.0f, 8000.0f);
    r.length = std::clamp(v["length"].AsFloat(0), 0.0f, 30.0f);
    r.volume = std::clamp(v["volume"].AsFloat(r.volume), 0.0f, 1.0f);
    t.byPrefix[prefix] = r;
  }
}

// A small xorshift: noise that is the same for the same clip.
struct Noise {
  uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the low 16 bits to [-1, 1): 0 gives -1, 32768 gives 0.
    return static_cast<float>(s & 0xFFFF) / 32768.0f - 1.0f;
  }
};

float Envelope(float t, float length, float attack) {
  float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  // Fades out over 0.05 s, or 30% of a short sound: 0.03 s for one of 0.1 s. The length must be
  // above 0, since the fade divides by it; Render ensures at least 0.03.
  float release = std::min(0.05f, length * 0.3f);
  float r = t > length - release ? std::max(0.0f, (length - t) / release) : 1.0f;
  return a * r;
}

}  // namespace

ClipSynth::Recipe ClipSynth::RecipeFor(const std::string& clip) {
  Table& t = T();
  if (!t.loaded) LoadTable();
  const Recipe* best = nullptr;
  size_t bestLength = 0;
  // The >= lets an empty prefix, which matches every name, serve as a catch-all while any longer
  // match still wins.
  for (const auto& [prefix, r] : t.byPrefix)
    if (clip.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength) {
      best = &r;
      bestLength = prefix.size();
    }
  if (best) return *best;
  Recipe r;
  // Gives a whole number of Hz from 300 to 899.
  r.pitch = 300.0f + static_cast<float>(Hash(clip) % 600);
  return r;
}

std::vector<int16_t> ClipSynth::Render(const std::string& clip, int rate) {
  const Recipe r = RecipeFor(clip);
  rate = std::max(rate, 8000);
  float length = r.length > 0 ? r.length : AudioClip::Load(clip).length();
  if (r.kind == "click") length = std::min(length, 0.08f);
  length = std::clamp(length, 0.03f, 30.0f);
  const size_t n = static_cast<size_t>(length * static_cast<float>(rate));
  std::vector<int16_t> out(std::max<size_t>(n, 1));
  // Setting the lowest bit keeps the seed from being 0, a state xorshift never leaves.
  Noise noise{Hash(clip) | 1u};
  const uint32_t h = Hash(clip);
  // Pentatonic steps for the melodies and chimes.
  static constexpr float kSteps[] = {1.0f, 1.125f, 1.25f, 1.5f, 1.667f, 2.0f};
  float phase = 0, lowPass = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float freq = r.pitch, s = 0, env = Envelope(t, length, 0.005f);
    if (r.kind == "chime" || r.kind == "fall") {
      // Four notes up (or down) the scale.
      int step = std::min(3, static_cast<int>(t / (length / 4)));
      // In a 1 s sound, t = 0.6 falls in step 2: a chime plays 1.25 times the pitch, a fall 1.125
      // times. The cap at 3 guards the array against rounding at the end.
      freq *= r.kind == "chime" ? kSteps[step] : kSteps[3 - step];
      float noteT = std::fmod(t, length / 4);
      env *= std::exp(-4.0f * noteT);
    } else if (r.kind == "melody") {
      // Eighth notes drawn from the scale by the name, soft and looping.
      int note = static_cast<int>(t * 4.0f);
      // The shift repeats every 16 notes, but the multiplied note number keeps changing the pick,
      // so the tune needn't repeat with it.
      uint32_t pick = (h >> (note % 16)) ^ static_cast<uint32_t>(note * 2654435761u);
      freq *= kSteps[pick % 6] * ((pick >> 8) % 4 == 0 ? 0.5f : 1.0f);
      env *= 0.6f + 0.4f * std::exp(-6.0f * std::fmod(t, 0.25f));
    } else if (r.kind == "click") {
      env *= std::exp(-60.0f * t);
    } else if (r.kind == "noise" || r.kind == "swoosh") {
      env *= r.kind == "noise" ? std::exp(-10.0f * t) : std::sin(std::numbers::pi_v<float> * t / length);
    } else {
      env *= std::exp(-3.0f * t);
    }
    if (r.kind == "noise" || r.kind == "swoosh") {
      float k = r.kind == "noise" ? 0.35f : 0.08f;
      // One-pole low-pass filter: the smaller k of a swoosh follows the noise more slowly and
      // sounds duller. The gain below makes up for the level lost.
      lowPass += k * (noise.Next() - lowPass);
      s = lowPass * 2.5f;
    } else {
      // Phase is accumulated, not computed from t, so the wave doesn't jump and click when a
      // melody or chime changes note.
      phase += kTwoPi * freq / static_cast<float>(rate);
      if (phase > kTwoPi) phase -= kTwoPi;
      s = std::sin(phase) * 0.8f + 0.2f * std::sin(2.0f * phase);
    }
    float v = std::clamp(s * env * r.volume, -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(v * 32000.0f);
  }
  return out;
}

void ClipSynth::Reset() { T() = Table{}; }

}  // namespace engine
